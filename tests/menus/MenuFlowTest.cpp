/*
 * Builds the game's menu screen in code and drives it through levels, checking which panels are
 * displayed after each step. Load, start, success and fail events reach the menu manager through
 * channel listeners, and it shows or hides the panels in answer. The tests stand in for the
 * player: they tap buttons, report the first touch, or end the level through the level manager.
 * Saved numbers are read back from Preferences, and pausing from the time scale. Loads take effect
 * over a world step, so a step has to come between a tap that loads and the checks that follow.
 */
#include "framework/GameManager.h"
#include "framework/events/GameEventListener.h"
#include "level/LevelFixture.h"
#include "menus/PersistManager.h"
#include "screen/MenuManager.h"
#include "screen/UIController.h"

namespace engine::testing {
namespace {

using namespace Game::Scripts::UI;
using ZarvoGame::Managers::GameManager;
using ZarvoGame::Managers::MenuManager;
using ZarvoGame::Managers::PersistManager;

/// The game screen built in code: a menu manager with its six panels, bound to the level channels.
class MenuFlowTest : public LevelFixture {
protected:
    // The managers object is switched off before it gets its components and switched on again as
    // the last act but one. By then the menu has its panels and the level manager exists, so
    // nothing on it starts against half-set fields. The final step brings the first level in, so
    // each test begins at level 1 with the tutorial up.
    void SetUp() override {
        LevelFixture::SetUp();
        MakeCatalogue(3, 0);
        SceneObject* managers = world.Create("Managers");
        managers->SetActive(false);
        menu = managers->AddComponent<MenuManager>();
        managers->AddComponent<GameManager>();
        auto* ui = managers->AddComponent<UIController>();
        // Load has two listeners, one for the menu manager and one for the UI controller; the
        // other three channels reach the menu manager alone.
        Listen(managers, "Load", menu, "OnLevelLoad");
        Listen(managers, "Load", ui, "OnLevelLoad");
        Listen(managers, "Start", menu, "OnLevelStart");
        Listen(managers, "Success", menu, "OnLevelSuccess");
        Listen(managers, "Fail", menu, "OnLevelFail");

        SceneObject* hud = world.Create("GamePanel");
        game = hud->AddComponent<GamePanel>();
        game->levelIndexText = world.Create("LevelText", hud)->AddComponent<Text>();
        game->settingsButton = world.Create("SettingsButton", hud)->AddComponent<Button>();
        SceneObject* barObject = world.Create("Bar", hud);
        auto* bar = barObject->AddComponent<LevelProgressBar>();
        bar->slider = world.Create("Slider", barObject)->AddComponent<Slider>();
        bar->currentLevelIndexText = world.Create("Current", barObject)->AddComponent<Text>();
        bar->nextLevelIndexText = world.Create("Next", barObject)->AddComponent<Text>();
        game->levelProgressBar = bar;
        menu->gamePanel = game;

        SceneObject* settingsObject = world.Create("SettingsPanel");
        settings = settingsObject->AddComponent<SettingsPanel>();
        SceneObject* haptic = world.Create("HapticButton", settingsObject);
        settings->hapticButtonImage = haptic->AddComponent<Image>();
        // The settings panel is handed just the button's image, not this mark. The mark hangs
        // below that image, and the test keeps its own pointer to read whether it is active.
        hapticOff = world.Create("Off", haptic);
        menu->settingsPanel = settings;
        menu->levelFailedPanel = world.Create("LevelFailedPanel")->AddComponent<LevelFailedPanel>();
        menu->levelSucceededPanel = world.Create("LevelSucceededPanel")->AddComponent<LevelSucceededPanel>();
        menu->tutorialPanel = world.Create("TutorialPanel")->AddComponent<TutorialPanel>();
        menu->editorPanel = world.Create("EditorPanel")->AddComponent<EditorPanel>();

        SceneObject* level = world.Create("LevelManager");
        level->AddComponent<LevelManager>();
        managers->SetActive(true);
        world.Step();
    }
    // Binds by method name, so the text has to match the name the target's type knows. Each
    // listener sits on its own child object under the managers object and so follows its active
    // state.
    void Listen(SceneObject* on, const std::string& channel, Object* target, const std::string& method) {
        SceneObject* holder = world.Create(channel + method, on);
        auto* listener =
            holder->AddComponent<ZarvoGame::EventBroadcastSystem::Listeners::GameEventListener>();
        // Channel and response are both set before the switch off and on below: the listener takes
        // up the channel it holds at the moment it is enabled.
        listener->gameEvent = channels[channel];
        listener->boundEventResponse.AddCall(target, method);
        listener->SetEnabled(false);  // register now that the channel is set
        listener->SetEnabled(true);
    }
    // Names come out in the order of this list, not in the order the panels opened, so expected
    // lists must follow it: with the tutorial and the HUD up the result is GamePanel,
    // TutorialPanel. Each of the six panels must be assigned, as the loop calls them without a
    // null check.
    std::vector<std::string> Visible() {
        std::vector<std::string> names;
        for (Panel* p : std::initializer_list<Panel*>{menu->GamePanel(), menu->SettingsPanel(),
                                                      menu->LevelSucceededPanel(), menu->LevelFailedPanel(),
                                                      menu->TutorialPanel(), menu->EditorPanel()})
            if (p->IsDisplayed()) names.push_back(p->GetSceneObject().Name());
        return names;
    }

    MenuManager* menu = nullptr;
    GamePanel* game = nullptr;
    SettingsPanel* settings = nullptr;
    SceneObject* hapticOff = nullptr;
};

TEST_F(MenuFlowTest, PanelsFollowTheLevel) {
    EXPECT_EQ(Visible(), (std::vector<std::string>{"GamePanel", "TutorialPanel"}));
    EXPECT_EQ(game->levelIndexText->text(), "LEVEL 1");
    EXPECT_EQ(game->levelProgressBar->nextLevelIndexText->text(), "2");
    EXPECT_FLOAT_EQ(game->levelProgressBar->slider->value(), 0.06f);

    // The first touch is what ends the tutorial; the HUD stays.
    LevelManager::Instance()->CurrentLevel()->OnFirstTouch();
    EXPECT_EQ(Visible(), (std::vector<std::string>{"GamePanel"}));
    LevelManager::Instance()->SuccessCurrentLevel();
    EXPECT_EQ(Visible(), (std::vector<std::string>{"LevelSucceededPanel"}));

    // Going on needs a step before the new level can be seen. The number then moves from 1 to 2,
    // on the HUD and in Preferences.
    menu->LevelSucceededPanel()->NextButtonTapped();
    world.Step();
    EXPECT_EQ(Visible(), (std::vector<std::string>{"GamePanel", "TutorialPanel"}));
    EXPECT_EQ(game->levelIndexText->text(), "LEVEL 2");
    EXPECT_EQ(Preferences::GetInt("DisplayingLevel"), 2);

    // Level 2 fails here before any touch, so its tutorial is still up and has to go along with
    // the HUD.
    LevelManager::Instance()->FailCurrentLevel();
    EXPECT_EQ(Visible(), (std::vector<std::string>{"LevelFailedPanel"}));
    menu->LevelFailedPanel()->TryAgainButtonTapped();
    world.Step();
    EXPECT_EQ(game->levelIndexText->text(), "LEVEL 2") << "try again keeps the number";
    // The index counts from 0 while the text counts from 1, so LEVEL 2 is index 1.
    EXPECT_EQ(LevelManager::Instance()->CurrentLevelIdx(), 1);
}

TEST_F(MenuFlowTest, SettingsPauseAndBringTheTutorialBackBeforeTheFirstTouch) {
    // Opening the settings hides the tutorial as well as the settings button, and stops game time.
    game->SettingsButtonTapped();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"GamePanel", "SettingsPanel"}));
    EXPECT_FALSE(game->settingsButton->GetSceneObject().activeSelf());
    settings->CloseButtonTapped();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"GamePanel", "TutorialPanel"}));
    EXPECT_TRUE(game->settingsButton->GetSceneObject().activeSelf());

    // Same taps as above, but now the level has been touched, so closing leaves the HUD alone.
    LevelManager::Instance()->CurrentLevel()->OnFirstTouch();
    game->SettingsButtonTapped();
    settings->CloseButtonTapped();
    EXPECT_EQ(Visible(), (std::vector<std::string>{"GamePanel"})) << "no tutorial once the level runs";
}

TEST_F(MenuFlowTest, TheHapticsSwitchShowsItsOffMarkAndPersists) {
    game->SettingsButtonTapped();
    EXPECT_FALSE(hapticOff->activeSelf());
    settings->HapticButtonTapped();
    EXPECT_TRUE(hapticOff->activeSelf());
    // The fallback of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(Preferences::GetInt("HapticsEnabled", -1), 0);
    settings->HapticButtonTapped();
    EXPECT_FALSE(hapticOff->activeSelf());
    EXPECT_EQ(Preferences::GetInt("HapticsEnabled", -1), 1);
}

TEST_F(MenuFlowTest, TheEditorPanelOpensOverTheHudAndLoadsLevels) {
    // Unlike the settings, the editor panel leaves the tutorial displayed under it.
    menu->GamePanelEditorButtonTapped(*game);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"GamePanel", "TutorialPanel", "EditorPanel"}));
    menu->EditorPanel()->LoadLevelButtonTapped(2);
    // The index is in Preferences right after the tap, with no world step between.
    EXPECT_EQ(Preferences::GetInt("CurrentLevelIndex"), 2);
    menu->EditorPanel()->CloseButtonTapped();
    EXPECT_FALSE(menu->EditorPanel()->IsDisplayed());
}

}  // namespace
}  // namespace engine::testing
