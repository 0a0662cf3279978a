#pragma once
// A small turret built in code, laid out like the level templates: a body with one mount per
// shooter (the shooter muzzle and its hatch sit on the mount), turning rings around it, a
// spawn parent for the balls and a ball template with a body, a sphere and a BallController.
// The game panel, the sounds and the settings asset are there too, each in a known state.

#include "framework/GameSettings.h"
#include "hud/GamePanel.h"
#include "level/LevelManager.h"
#include "menus/FeedbackManager.h"
#include "menus/PersistManager.h"
#include "menus/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "screen/MenuManager.h"
#include "shooter/BallController.h"
#include "shooter/BallTemplate.h"
#include "shooter/JSONParce.h"
#include "shooter/PlayerController.h"
#include "shooter/ShooterLayers.h"
#include "shooter/WallController.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

using Game::Scripts::UI::GamePanel;
using ZarvoGame::BallController;
using ZarvoGame::PlayerController;
using ZarvoGame::WallController;

/// A brick of `points` points on the brick layer: a box collider and its WallController.
inline WallController* MakeBrick(TestWorld& world, const std::string& name, const glm::vec3& position,
                                 const glm::vec3& size, int points = 100) {
    SceneObject* object = world.Create(name);
    object->SetLayer(ZarvoGame::ShooterLayers::Brick);
    object->GetTransform().SetPosition(position);
    object->AddComponent<BoxCollider>()->SetSize(size);
    auto* wall = object->AddComponent<WallController>();
    wall->healthCount = points;
    wall->maxHealthCount = points;
    wall->mainObject = &object->GetTransform();
    return wall;
}

class TurretFixture : public ::testing::Test {
protected:
    /// Shooter mounts face outward, a third of a turn apart; a muzzle sits this far out.
    static constexpr float kMuzzleDepth = 0.35f;

    TurretFixture() {
        DataFolder::SetRoot(data.path());
        AssetDatabase::Clear();
        AssetDatabase::SetRoot(content.str());
        Preferences::DeleteAll();
        ZarvoGame::ShooterLayers::Configure();
        AudioSettings audioSettings;
        audioSettings.headless = true;
        audio = std::make_unique<AudioSystem>(audioSettings);
        world.app().AddSystem(audio.get());
        ballTemplate = static_cast<ObjectTemplate*>(AssetDatabase::Add("Templates/Ball", MakeBallTemplate()));

        // The turret is built in place; no level is loaded around it. The managers the turret and
        // its balls reach are in the scene, so Instance() finds them rather than making (and
        // warning about) them.
        world.CreateManager<Game::Scripts::LevelManagement::LevelManager>()->SetEnabled(false);
        world.CreateManager<ZarvoGame::Managers::MenuManager>();
        world.CreateManager<ZarvoGame::Managers::PersistManager>();
        world.CreateManager<ZarvoGame::Managers::FeedbackManager>();
        world.CreateManager<ZarvoGame::JSONParce>();
        SceneObject* sounds = world.Create("Sounds");
        sounds->AddComponent<AudioSource>();
        auto* soundManager = sounds->AddComponent<ZarvoGame::Managers::SoundManager>();
        auto clip = AudioClip::FromSamples("pew", std::vector<std::int16_t>(2205, 1000), 22050, 1);
        soundManager->sounds = {
            {"ShootSound", static_cast<AudioClip*>(AssetDatabase::Add("Sounds/pew", std::move(clip)))}};
    }
    ~TurretFixture() override {
        Time::SetTimeScale(1.0f);
        AssetDatabase::Clear();
        Preferences::DeleteAll();
        DataFolder::ResetRoot();
    }

    /// A HUD panel with the three upgrade buttons, registered with the menus.
    GamePanel* AddPanel() {
        panel = world.Create("GamePanel")->AddComponent<GamePanel>();
        panel->upgradeOneButton =
            world.Create("UpgradeOne", &panel->GetSceneObject())->AddComponent<Button>();
        panel->upgradeTwoButton =
            world.Create("UpgradeTwo", &panel->GetSceneObject())->AddComponent<Button>();
        panel->upgradeThreeButton =
            world.Create("UpgradeThree", &panel->GetSceneObject())->AddComponent<Button>();
        ZarvoGame::Managers::MenuManager::Instance()->gamePanel = panel;
        return panel;
    }

    /// The turret with `shooters` closed shooters; it starts on the next step.
    PlayerController* Build(int shooters) {
        if (withSettings && !settings)
            settings = static_cast<Game::Settings::GameSettings*>(AssetDatabase::Add(
                "Resources/GameSettings", std::make_unique<Game::Settings::GameSettings>()));
        SceneObject* root = world.Create("Turret");
        turret = root->AddComponent<PlayerController>();
        SceneObject* body = world.Create("Body", root);
        turret->mainTurret = &body->GetTransform();
        turret->visualBallTransform = &world.Create("VisualBall", body)->GetTransform();
        turret->ballObject = ballTemplate;
        spawn = &world.Create("Balls")->GetTransform();
        turret->spawnTransform = spawn;
        for (int i = 0; i < shooters; ++i) {
            SceneObject* mount = world.Create("Mount " + std::to_string(i), body);
            mount->GetTransform().SetLocalEulerAngles({0.0f, 120.0f * static_cast<float>(i), 0.0f});
            SceneObject* muzzle = world.Create("Shooter " + std::to_string(i), mount);
            muzzle->GetTransform().SetLocalPosition({0.0f, 0.1f, kMuzzleDepth});
            muzzle->SetActive(false);
            SceneObject* hatch = world.Create("Hatch " + std::to_string(i), mount);
            hatch->GetTransform().SetLocalPosition({0.0f, 0.1f, kMuzzleDepth});
            turret->listOfAllShootingTransform.emplace_back(&muzzle->GetTransform());
            turret->listOfHatcTransform.emplace_back(&hatch->GetTransform());
            turret->listOfCanonParticles.emplace_back(
                world.Create("Flash", muzzle)->AddComponent<ParticleSystem>());
        }
        for (const char* name : {"Right ring A", "Right ring B"})
            turret->listOfTurningRightLayers.emplace_back(&world.Create(name)->GetTransform());
        turret->listOfTurningLeftLayers.emplace_back(&world.Create("Left ring")->GetTransform());
        return turret;
    }

    /// Builds the turret and runs its first frame (the level start).
    PlayerController* Start(int shooters) {
        Build(shooters);
        world.Step();
        return turret;
    }

    static void SetTutorialDone(bool done) { Preferences::SetInt("Tutorial", done ? 1 : 0); }

    /// Volleys so far: every volley plays the shoot sound once.
    int Volleys() {
        int count = 0;
        for (const std::string& name : audio->Recording()->PlayedNames()) count += name == "pew" ? 1 : 0;
        return count;
    }
    int ActiveBalls() const {
        int active = 0;
        for (const auto& ball : turret->listOfPoolingBullets) active += ball->activeSelf() ? 1 : 0;
        return active;
    }
    /// The heading of a ring about its up axis, degrees in (-180, 180].
    static float Heading(const Ref<Transform>& ring) {
        const glm::vec3 forward = ring->forward();
        return glm::degrees(std::atan2(forward.x, forward.z));
    }

    TempFolder data;
    TempFolder content;
    std::unique_ptr<AudioSystem> audio;
    TestWorld world;
    /// The settings asset is added with the turret unless this is cleared first.
    bool withSettings = true;
    Game::Settings::GameSettings* settings = nullptr;
    ObjectTemplate* ballTemplate = nullptr;
    PlayerController* turret = nullptr;
    Transform* spawn = nullptr;
    GamePanel* panel = nullptr;
};

}  // namespace engine::testing
