#pragma once
// The turret in the middle of the field: runs the level start, turns the rings, fires a volley
// on every tap and once per cooldown period, punches its body on each tap, and carries the
// turret side of the three upgrades.

#include "platform/content/ObjectTemplate.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"
#include "shooter/BallController.h"

#include <glm/vec3.hpp>
#include <vector>

namespace ZarvoGame {

class PlayerController : public engine::Behaviour {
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

    void OnEnable() override;
    void OnDisable() override;
    /// Runs LevelStart.
    void Start() override;
    void Update() override;

    /// The level-start sequence: pool, speed, HUD, upgrades, shooting routine, ring progress.
    void LevelStart();
    /// One volley: a ball from each open shooter.
    void Shot();
    /// The next ball of the pool (a fixed cycle).
    engine::SceneObject* GetBall();
    void SummoningBullets();
    void ResetScale();
    /// Subscribed to the touch input controller; the turret reads the pointer itself.
    void OnInputChanged(float horizontalInput, float verticalInput);

    void UpgradeOne();
    void UpgradeTwo();
    void UpgradeThree();
    void ResetPreferences();
    void PrepareBuffs();
    void TarretBufOpener();
    void InfinityBallOpener();

    /// After the ring bookkeeping, before the bricks.
    int ExecutionOrder() const override { return -50; }

private:
    engine::Routine ShootingTimer();
    engine::Routine InfinityWait();
    engine::Routine HatcCloser(engine::Ref<engine::Transform> hatch);
    /// An everlasting ball fired from `shooter`.
    BallController* CreateInfinityBall(engine::Transform& shooter);
    void SpeedUp();
    void SlowDown();

    engine::Event<float, float>::Token _inputSubscription = 0;
};

}  // namespace ZarvoGame
