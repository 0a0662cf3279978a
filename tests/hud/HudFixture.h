#pragma once
// The in-game HUD built in code: a canvas with the game panel, its three upgrade buttons (image,
// button, price caption), the purse caption, the buff chooser and the tutorial overlay with its
// hand and three tap markers; a menu manager holding the panel and a level manager with a
// catalogue. A turret can be added as an inert level object (its own lifecycle does not run).

#include "hud/GamePanel.h"
#include "level/LevelFixture.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "screen/MenuManager.h"
#include "shooter/CameraController.h"
#include "shooter/CurrentLevelManager.h"
#include "shooter/PlayerController.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine::testing {

using Game::Scripts::UI::GamePanel;

class HudFixture : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        MakeCatalogue(2, 0);
        previousScreen_ = {Camera::screenWidth(), Camera::screenHeight()};
        Camera::SetScreenSize(1080, 1920);  // as the scripted input reports it

        SceneObject* managers = world.Create("Managers");
        managers->SetActive(false);
        auto* menu = managers->AddComponent<ZarvoGame::Managers::MenuManager>();

        SceneObject* canvas = world.Create("Canvas");
        canvas->AddComponent<Canvas>();
        hud = world.Create("GamePanel", canvas);
        RectTransform::EnsureOn(*hud).SetStretch();
        panel = hud->AddComponent<GamePanel>();
        menu->gamePanel = panel;

        AddUpgradeButton("UpgradeOne", panel->upgradeOneButton, panel->textUpgradeOne,
                         panel->enabledImageUpgradeOne, panel->disabledImageUgradeOne);
        AddUpgradeButton("UpgradeTwo", panel->upgradeTwoButton, panel->textUpgradeTwo,
                         panel->enabledImageUpgradeTwo, panel->disabledImageUgradeTwo);
        AddUpgradeButton("UpgradeThree", panel->upgradeThreeButton, panel->textUpgradeThree,
                         panel->enabledImageUpgradeThree, panel->disabledImageUgradeThree);
        panel->textMoney = world.Create("Money", hud)->AddComponent<Text>();

        SceneObject* chooser = world.Create("BuffChooser", hud);
        panel->buffObject = chooser;
        panel->incomeMultiplierText = world.Create("Income", chooser)->AddComponent<Text>();
        panel->infinitySpeedText = world.Create("Speed", chooser)->AddComponent<Text>();

        tutorial = world.Create("Tutorial", hud);
        tutorial->SetActive(false);
        RectTransform& frame = RectTransform::EnsureOn(*tutorial);
        frame.sizeDelta = {200.0f, 200.0f};
        panel->tutorialObject = tutorial;
        panel->tutorialObjectRect = &frame;
        panel->handTransform = &world.Create("Hand", tutorial)->GetTransform();
        for (int i = 0; i < 3; ++i) {
            Image* marker = world.Create("Click" + std::to_string(i), tutorial)->AddComponent<Image>();
            marker->sprite = kWhite;
            panel->listOfClickImages.push_back(marker);
        }
        panel->whiteClick = kWhite;
        panel->greenClick = kGreen;

        world.Create("LevelManager")->AddComponent<LevelManager>();
        managers->SetActive(true);
        world.Step();
    }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        Camera::SetScreenSize(previousScreen_.x, previousScreen_.y);
        LevelFixture::TearDown();
    }

    /// A turret standing in the loaded level, reached through the level's ring bookkeeping,
    /// with `shooters` shooters of which `open` are open.
    ZarvoGame::PlayerController* AddTurret(int shooters = 0, int open = 0) {
        SceneObject* level = world.Create("ShooterLevel");
        level->SetActive(false);  // fields only: the turret's own level start is not under test
        SceneObject* body = world.Create("Turret", level);
        auto* turret = body->AddComponent<ZarvoGame::PlayerController>();
        for (int i = 0; i < shooters; ++i)
            turret->listOfAllShootingTransform.push_back(
                &world.Create("Shooter" + std::to_string(i), body)->GetTransform());
        turret->openShooterCount = open;
        auto* rings = world.Create("Rings", level)->AddComponent<ZarvoGame::CurrentLevelManager>();
        rings->playerController = turret;
        LevelManager::Instance()->currentLevelManager = rings;
        return turret;
    }

    static bool Interactable(const Ref<Button>& button) { return button->interactable(); }
    static const std::string& Sprite(const Ref<Button>& button) { return button->image()->sprite; }

    static constexpr const char* kWhite = "click-white";
    static constexpr const char* kGreen = "click-green";

    SceneObject* hud = nullptr;
    GamePanel* panel = nullptr;
    SceneObject* tutorial = nullptr;

private:
    void AddUpgradeButton(const std::string& name, Ref<Button>& button, Ref<Text>& caption,
                          std::string& enabledSprite, std::string& disabledSprite) {
        SceneObject* object = world.Create(name, hud);
        object->AddComponent<Image>();
        button = object->AddComponent<Button>();
        caption = world.Create("Price", object)->AddComponent<Text>();
        enabledSprite = name + "-on";
        disabledSprite = name + "-off";
    }

    glm::ivec2 previousScreen_{540, 960};
};

}  // namespace engine::testing
