/*
 * Builds an editor scene for tests and offers helpers that act as the user's finger. A long press
 * on the button raises a shared event, a listener passes it to the HUD panel, and the menu manager
 * holds the references to that panel and to the editor panel with its login, home and tuning
 * pages. The managers stay inactive until all of this is wired, and one step then lets the scene
 * start. Tests call Open, then Type, and look at the pages through the pointers kept here.
 */
#pragma once
// The editor built in code: a HUD with the long-press editor button wired to the menu manager,
// and an editor panel with a login page, a home page of two pages and the tuning page.

#include "editor/EditorButton.h"
#include "editor/EditorGameSettings.h"
#include "editor/EditorHome.h"
#include "editor/EditorLogin.h"
#include "editor/EditorPanel.h"
#include "editor/PasswordDigest.h"
#include "framework/GameManager.h"
#include "framework/events/GameEventListener.h"
#include "hud/GamePanel.h"
#include "level/LevelFixture.h"
#include "menus/FeedbackManager.h"
#include "platform/services/HapticsRecorder.h"
#include "platform/ui/PointerEventData.h"
#include "screen/MenuManager.h"

namespace engine::testing {

using namespace Game::Scripts::UI;
using namespace Game::Scripts::UI::Editors;
using ZarvoGame::Managers::HapticType;
using ZarvoGame::Managers::MenuManager;

class EditorFixture : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        levelSettings = MakeCatalogue(3, 0);
        levelSettings->totalLevelCount = 5;
        // The button and the listener must share this one event object, or a press would reach
        // nobody.
        auto* pressed = static_cast<GameEvent*>(
            AssetDatabase::Add("Events/EditorPressed", std::make_unique<GameEvent>()));

        SceneObject* managers = world.Create("Managers");
        // Inactive while the scene is built, so the managers do not wake before the fields set
        // below are filled in.
        managers->SetActive(false);
        menu = managers->AddComponent<MenuManager>();
        managers->AddComponent<ZarvoGame::Managers::GameManager>();

        SceneObject* hud = world.Create("GamePanel");
        game = hud->AddComponent<GamePanel>();
        menu->gamePanel = game;
        button = world.Create("EditorButton", hud)->AddComponent<EditorButton>();
        button->onPressedOverSeconds = pressed;
        SceneObject* holder = world.Create("EditorPressedListener", hud);
        auto* listener =
            holder->AddComponent<ZarvoGame::EventBroadcastSystem::Listeners::GameEventListener>();
        listener->gameEvent = pressed;
        // The method is bound by its name as text, so renaming it means changing this string too.
        listener->boundEventResponse.AddCall(game, "EditorButtonTapped");
        listener->SetEnabled(false);  // register now that the channel is set
        listener->SetEnabled(true);

        SceneObject* panelObject = world.Create("EditorPanel");
        // The panel starts closed and its home page is switched off separately below, so opening
        // the panel does not show home before login.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<EditorPanel>();
        SceneObject* loginObject = world.Create("Login", panelObject);
        login = loginObject->AddComponent<EditorLogin>();
        // The login page holds a digest, not the digits; tests get in by typing the same digits
        // with Type.
        login->password = *PasswordDigest::Create("2468");
        login->virtualPassword = world.Create("Mask", loginObject)->AddComponent<Text>();
        SceneObject* homeObject = world.Create("Home", panelObject);
        homeObject->SetActive(false);
        home = homeObject->AddComponent<EditorHome>();
        SceneObject* tuning = world.Create("Tuning", homeObject);
        tuningPage = tuning->AddComponent<EditorGameSettings>();
        tuningPage->levelsDropdown = world.Create("Levels", tuning)->AddComponent<Dropdown>();
        home->views = {Page{"Tuning", tuning}, Page{"Log", world.Create("Log", homeObject)}};
        panel->loginPage = login;
        panel->homePage = home;
        panel->gameSettings = tuningPage;
        menu->editorPanel = panel;

        world.Create("LevelManager")->AddComponent<LevelManager>();
        // Comes after the last reference is set and the level manager exists; the step then runs
        // the first frame.
        managers->SetActive(true);
        world.Step();
    }

    // The press lasts exactly this many world steps, so the frame count decides between a tap and
    // a long press. The release is sent without a further step.
    void Hold(int frames) {
        PointerEventData data;
        button->OnPointerDown(data);
        world.Step(frames);
        button->OnPointerUp(data);
    }
    void Type(const std::string& digits) {
        // One key call per character, as the keypad's buttons would send them.
        for (char c : digits) login->OnPressedKey(std::string(1, c));
    }
    /// Opens the editor with a long press and steps into its first frame.
    void Open() {
        // 70 frames are meant to outlast the button's hold time; the extra step comes after the
        // release.
        Hold(70);
        world.Step();
    }

    // Plain pointers to objects owned elsewhere; they are valid only while the world and the asset
    // database keep those objects.
    LevelSettings* levelSettings = nullptr;
    MenuManager* menu = nullptr;
    GamePanel* game = nullptr;
    EditorButton* button = nullptr;
    EditorPanel* panel = nullptr;
    EditorLogin* login = nullptr;
    EditorHome* home = nullptr;
    EditorGameSettings* tuningPage = nullptr;
    HapticsRecorder haptics;
};

}  // namespace engine::testing
