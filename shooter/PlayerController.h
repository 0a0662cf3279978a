#pragma once
// The turret in the middle of the field: runs the level start, turns the rings, fires a volley
// on every tap and once per cooldown period, punches its body on each tap, and carries the
// turret side of the three upgrades.

#include "editor/IGameTuning.h"
#include "framework/GameSettings.h"
#include "hud/IGamePanelTurret.h"
#include "platform/base/Event.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"
#include "shooter/BallController.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace ZarvoGame {

class PlayerController : public engine::Behaviour,
                         public Game::Scripts::UI::IGamePanelTurret,
                         public Game::Scripts::UI::Editors::IGameTuning {
    RS_OBJECT(PlayerController, engine::Behaviour)
public:
    static constexpr const char* upgradeTarretString = "UpgradeTarret";
    static constexpr const char* upgradeCoolDownString = "UpgradeCoolDown";
    static constexpr const char* upgradeInfinityString = "UpgradeInfinity";
    /// Balls in the pool of every level.
    static constexpr int PoolSize = 500;

    std::vector<engine::Ref<engine::Transform>> listOfTurningRightLayers;
    std::vector<engine::Ref<engine::Transform>> listOfTurningLeftLayers;
    std::vector<engine::Ref<engine::ParticleSystem>> listOfCanonParticles;
    std::vector<engine::Ref<engine::Transform>> listOfShootingTransform;
    std::vector<engine::Ref<engine::Transform>> listOfAllShootingTransform;
    std::vector<engine::Ref<BallController>> listOfAllInifinityBalls;
    std::vector<engine::Ref<engine::Transform>> listOfHatcTransform;
    engine::Tween hitTweener;
    engine::Ref<engine::Transform> mainTurret;
    engine::Ref<engine::Transform> visualBallTransform;
    engine::Ref<engine::ObjectTemplate> ballObject;
    float ballPower = 10.0f;
    float turnSpeed = 1.0f;
    int openShooterCount = 0;
    engine::Ref<engine::Transform> spawnTransform;
    float startShootCoolDown = 1.5f;
    float shootCooldown = 1.5f;
    int ballCount = 1;
    float minCooldown = 0.3f;
    glm::vec3 turretStartScaleVector{0.0f};
    bool isStop = false;
    std::vector<engine::Ref<engine::SceneObject>> listOfPoolingBullets;
    std::vector<engine::Ref<engine::Transform>> listOfAngelsTest;
    float angle = 8.0f;
    glm::vec3 startScale{0.0f};
    glm::vec3 endScale{0.0f};
    float doTime = 0.0f;
    bool turnSpeedCont = false;

    /// Subscribes to the touch input controller's input event.
    void OnEnable() override;
    void OnDisable() override;
    /// Runs LevelStart.
    void Start() override;
    /// Tap handling and the rings' turning, once the tutorial is done and unless stopped.
    void Update() override;

    /// The level-start sequence: pool, speed, HUD, upgrades, shooting routine, ring progress.
    void LevelStart();
    /// One volley: a ball from each open shooter.
    void Shot();
    /// The next ball of the pool (a fixed cycle).
    engine::SceneObject* GetBall();
    /// Builds the pool: PoolSize inactive copies of the ball template under spawnTransform.
    void SummoningBullets();
    /// The second half of the punch: back to startScale.
    void ResetScale();
    /// Subscribed to the touch input controller; the turret reads the pointer itself.
    void OnInputChanged(float horizontalInput, float verticalInput);

    /// Shoots 0.1 s faster, down to 0.3 s; stored.
    void UpgradeOne() override;
    /// Opens the next closed shooter; at the last one the upgrade is at its limit.
    void UpgradeTwo() override;
    /// Adds an everlasting ball at the first shooter; the count is stored.
    void UpgradeThree() override;
    /// Sets isStop (the HUD's buff chooser stops the turret while it is open).
    void SetStopped(bool stopped) override;
    /// Where the turret shows through the camera rig's camera, for the HUD's tutorial.
    std::optional<glm::vec2> ScreenPosition() const override;
    std::optional<float> BrokenShare() const override;
    /// Writes the first-run cooldown and shooter count when they are not stored yet.
    void ResetPreferences();
    /// Restores the cooldown, the open shooters and the everlasting balls from the store.
    void PrepareBuffs();
    /// Opens the stored number of shooters (never more than the turret has).
    void TarretBufOpener();
    /// Re-creates the stored number of everlasting balls, 0.1 s apart.
    void InfinityBallOpener();

    // What the tuning editor tunes.
    float Cooldown() const override { return shootCooldown; }
    float FirstCooldown() const override { return startShootCoolDown; }
    float SetCooldown(float seconds) override;
    float TurnSpeed() const override { return turnSpeed; }
    void SetTurnSpeed(float degreesPerFrame) override { turnSpeed = degreesPerFrame; }
    bool IsStopped() const override { return isStop; }
    int FirstPrice(int upgrade) const override;
    float PriceFactor(int upgrade) const override;
    void SetUpgradePricing(int upgrade, int firstPrice, float factor) override;

    /// After the ring bookkeeping, before the bricks.
    int ExecutionOrder() const override { return -50; }

private:
    /// The ring speeds in use: the settings asset's, or its documented defaults when it is missing.
    struct TurnTuning {
        float speed;
        float multiplier;
        float maxSpeed;
        float minSpeed;
    };
    TurnTuning Tuning() const;
    /// A touch began or the left mouse button went down this frame.
    static bool PointerWentDown();
    static bool TutorialDone();
    /// Turns every ring of `layers` by `degrees` about its own up axis.
    static void TurnLayers(const std::vector<engine::Ref<engine::Transform>>& layers, float degrees);
    /// Grows the body to endScale and back, restarting from startScale.
    void Punch();
    /// Opens closed shooter `index`: slides it out, swings its hatch away and hides the hatch.
    void OpenShooter(int index);
    /// The shooter and cooldown limits of the level start, with the panel's buttons.
    void ApplyUpgradeLimits();

    engine::Routine ShootingTimer();
    engine::Routine InfinityWait();
    engine::Routine HatcCloser(engine::Ref<engine::Transform> hatch);
    /// An everlasting ball fired from `shooter`.
    BallController* CreateInfinityBall(engine::Transform& shooter);
    void SpeedUp();
    void SlowDown();

    engine::Event<float, float>::Token inputSubscription_ = 0;
    engine::Ref<Game::Settings::GameSettings> settings_;
    /// Where fired balls belong: the kept pool's object, or spawnTransform without one.
    engine::Ref<engine::Transform> poolParent_;
};

}  // namespace ZarvoGame
