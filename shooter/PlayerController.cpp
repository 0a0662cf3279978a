/*
 * Start() runs LevelStart(), which fills the ball pool, restores the stored upgrades and starts
 * the ShootingTimer() routine. From then on volleys come from two places, taps polled in Update()
 * and that routine, and both go through Shot(), which takes balls from the pool in a fixed cycle.
 * The two also share turnSpeed: a tap raises it and the routine lowers it twice per cooldown
 * period. The upgrades change the cooldown, the open shooters and the everlasting balls, write
 * each change to Preferences, and keep the HUD panel's buttons in step with the limits.
 */
#include "shooter/PlayerController.h"

#include "hud/GamePanel.h"
#include "level/LevelManager.h"
#include "menus/FeedbackManager.h"
#include "menus/ScreenPanel.h"
#include "menus/SoundManager.h"
#include "platform/base/Log.h"
#include "platform/content/Instantiate.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Camera.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/Tweens.h"
#include "shooter/BallPool.h"
#include "shooter/CameraController.h"
#include "shooter/CurrentLevelManager.h"
#include "shooter/InputController.h"
#include "shooter/JSONParce.h"

#include <algorithm>
#include <cmath>

namespace ZarvoGame {
namespace {

using engine::Preferences;
using Game::Scripts::UI::GamePanel;

// The cooldown floor of the first upgrade (minCooldown is carried but not read).
constexpr float kCooldownFloor = 0.3f;
// From the default 1.5 s about twelve steps lead to the floor; UpgradeOne() clamps whatever
// rounding leaves below it.
constexpr float kCooldownStep = 0.1f;
constexpr float kVisualBallTurnPerTap = 5.0f;
constexpr float kInfinityBallInterval = 0.1f;
// Equal to kHatchOpenTime, so the hatch is hidden at about the moment its swing ends.
constexpr float kHatchCloseDelay = 0.1f;
// A shooter slides out from here to kShooterOpenDepth while its hatch swings away.
constexpr glm::vec3 kShooterClosedPosition{0.0f, 0.1f, 0.1f};
// Local z: the shooter travels from 0.1 to 0.35, while x and y keep the closed position's values.
constexpr float kShooterOpenDepth = 0.35f;
constexpr float kShooterOpenTime = 0.3f;
constexpr glm::vec3 kHatchOpenAngles{0.0f, 180.0f, 270.0f};
constexpr float kHatchOpenTime = 0.1f;

// May be null, so callers check the panel first and the turret works without a HUD.
GamePanel* Panel() {
    return Game::Scripts::UI::ScreenPanel<GamePanel>::Get();
}

void SetButtonInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* b = button.Get()) b->SetInteractable(interactable);
}

void SetShown(engine::Transform* transform, bool shown) {
    if (transform) transform->GetSceneObject().SetActive(shown);
}

// Signed, so it compares directly with openShooterCount and the stored count, which are ints and
// may be negative.
int ShooterCount(const std::vector<engine::Ref<engine::Transform>>& shooters) {
    return static_cast<int>(shooters.size());
}

// Null while there is no level manager, no current level or no turret in it. The level is looked
// up on each call, so a level change needs no new registration.
Game::Scripts::UI::IGamePanelTurret* LoadedTurret() {
    auto* levels = Game::Scripts::LevelManagement::LevelManager::Instance();
    CurrentLevelManager* level = levels ? levels->currentLevelManager.Get() : nullptr;
    return level ? level->playerController.Get() : nullptr;
}

// The same turret as LoadedTurret(), converted to its other interface; the two base pointers
// differ, so each lookup needs its own function.
Game::Scripts::UI::Editors::IGameTuning* LoadedTuning() {
    auto* levels = Game::Scripts::LevelManagement::LevelManager::Instance();
    CurrentLevelManager* level = levels ? levels->currentLevelManager.Get() : nullptr;
    return level ? level->playerController.Get() : nullptr;
}

/// The HUD, below the shooter, reaches the loaded level's turret through this lookup; it is
/// provided at start-up, before any scene exists.
const struct TurretLookup {
    TurretLookup() {
        Game::Scripts::UI::IGamePanelTurret::ProvideLookup(&LoadedTurret);
        Game::Scripts::UI::Editors::IGameTuning::ProvideLookup(&LoadedTuning);
    }
} kTurretLookup;

}  // namespace

// The registered names are strings of their own: renaming a C++ member leaves them as they are.
// hitTweener, settings_ and poolParent_ are left out because they are run-time state, set by
// Punch(), LevelStart() and SummoningBullets().
RS_DEFINE(PlayerController, "ZarvoGame") {
    type.Field("listOfTurningRightLayers", &PlayerController::listOfTurningRightLayers)
        .Field("listOfTurningLeftLayers", &PlayerController::listOfTurningLeftLayers)
        .Field("listOfCanonParticles", &PlayerController::listOfCanonParticles)
        .Field("listOfShootingTransform", &PlayerController::listOfShootingTransform)
        .Field("listOfAllShootingTransform", &PlayerController::listOfAllShootingTransform)
        .Field("listOfAllInifinityBalls", &PlayerController::listOfAllInifinityBalls)
        .Field("listOfHatcTransform", &PlayerController::listOfHatcTransform)
        .Field("mainTurret", &PlayerController::mainTurret)
        .Field("visualBallTransform", &PlayerController::visualBallTransform)
        .Field("ballObject", &PlayerController::ballObject)
        .Field("ballPower", &PlayerController::ballPower)
        .Field("turnSpeed", &PlayerController::turnSpeed)
        .Field("openShooterCount", &PlayerController::openShooterCount)
        .Field("spawnTransform", &PlayerController::spawnTransform)
        .Field("startShootCoolDown", &PlayerController::startShootCoolDown)
        .Field("shootCooldown", &PlayerController::shootCooldown)
        .Field("ballCount", &PlayerController::ballCount)
        .Field("minCooldown", &PlayerController::minCooldown)
        .Field("turretStartScaleVector", &PlayerController::turretStartScaleVector)
        .Field("isStop", &PlayerController::isStop)
        .Field("listOfPoolingBullets", &PlayerController::listOfPoolingBullets)
        .Field("listOfAngelsTest", &PlayerController::listOfAngelsTest)
        .Field("angle", &PlayerController::angle)
        .Field("startScale", &PlayerController::startScale)
        .Field("endScale", &PlayerController::endScale)
        .Field("doTime", &PlayerController::doTime)
        .Field("turnSpeedCont", &PlayerController::turnSpeedCont)
        .Method("LevelStart", &PlayerController::LevelStart)
        .Method("Shot", &PlayerController::Shot)
        .Method("SummoningBullets", &PlayerController::SummoningBullets)
        .Method("ResetScale", &PlayerController::ResetScale)
        .Method("UpgradeOne", &PlayerController::UpgradeOne)
        .Method("UpgradeTwo", &PlayerController::UpgradeTwo)
        .Method("UpgradeThree", &PlayerController::UpgradeThree)
        .Method("ResetPreferences", &PlayerController::ResetPreferences)
        .Method("PrepareBuffs", &PlayerController::PrepareBuffs)
        .Method("TarretBufOpener", &PlayerController::TarretBufOpener)
        .Method("InfinityBallOpener", &PlayerController::InfinityBallOpener);
}

// --- Life cycle -----------------------------------------------------------------------------

void PlayerController::OnEnable() {
    // The handler is empty on purpose: the joystick drag is not used. A tap ends in the frame's
    // input state, which Update() polls (PointerWentDown()) and answers with Shot().
    inputSubscription_ =
        InputController::OnInputChanged.Add([this](float horizontalInput, float verticalInput) {
            OnInputChanged(horizontalInput, verticalInput);
        });
}

// The handler captures this, so it must not outlive the enabled turret. The token from OnEnable()
// is what identifies it.
void PlayerController::OnDisable() {
    InputController::OnInputChanged.Remove(inputSubscription_);
    inputSubscription_ = 0;
}

void PlayerController::Start() {
    LevelStart();
}

void PlayerController::OnInputChanged(float, float) {}

// The order matters: the pool and the restored upgrades must be ready before the shooting routine
// fires its first volley, and the stored defaults must exist before the upgrades are read.
void PlayerController::LevelStart() {
    // Taken before the first punch, while the body is still at rest; Punch() and ResetScale() both
    // return to this value.
    if (engine::Transform* body = mainTurret.Get()) startScale = body->localScale();
    SummoningBullets();
    settings_ = Game::Settings::GameSettings::Current();
    if (!settings_)
        engine::Log::Warning("GameSettings could not be loaded; the rings turn at the default speeds");
    // Tuning() reads settings_, so this has to follow the assignment above; without the asset the
    // speed starts at 0.5.
    turnSpeed = Tuning().speed;
    isStop = false;
    if (JSONParce* saver = JSONParce::Instance()) saver->OnLevelStart();
    // Old everlasting balls are hidden and then dropped from the list, because PrepareBuffs()
    // makes the stored number anew and UpgradeThree() stores the list's length as the count.
    for (const auto& ball : listOfAllInifinityBalls)
        if (BallController* b = ball.Get()) b->GetSceneObject().SetActive(false);
    if (GamePanel* panel = Panel()) panel->LevelStart();
    listOfAllInifinityBalls.clear();
    ResetPreferences();
    PrepareBuffs();
    // Needs the cooldown and shooter count that PrepareBuffs() has just restored, since it
    // compares both with their limits.
    ApplyUpgradeLimits();
    StartRoutine(ShootingTimer());
    using Game::Scripts::LevelManagement::LevelManager;
    if (LevelManager* levels = LevelManager::Instance())
        if (CurrentLevelManager* level = levels->currentLevelManager.Get()) level->LevelSaveLoad();
}

// --- Every frame ----------------------------------------------------------------------------

bool PlayerController::TutorialDone() {
    return Preferences::GetInt(GamePanel::tutorialString) != 0;
}

bool PlayerController::PointerWentDown() {
    // Only the first touch counts here, and the count check guards front() against an empty list.
    if (engine::Input::touchCount() > 0 &&
        engine::Input::touches().front().phase == engine::TouchPhase::Began)
        return true;
    return engine::Input::GetMouseButtonDown(0);
}

void PlayerController::Update() {
    // Holds back both taps and ring turning. ShootingTimer() runs on regardless; Shot() checks
    // isStop for itself.
    if (!TutorialDone() || isStop) return;
    if (PointerWentDown()) {
        Shot();
        Managers::FeedbackManager::Instance()->GenerateHaptic(Managers::HapticType::SoftImpact);
        // Runs before the rings turn below, so a tap is felt in the same frame: with the default
        // tuning 0.5 becomes 0.6 degrees at once.
        SpeedUp();
        if (engine::Transform* visual = visualBallTransform.Get())
            visual->Rotate(glm::vec3(0.0f, 1.0f, 0.0f), kVisualBallTurnPerTap);
        Punch();
    }
    // Degrees per frame, not per second: the rings' feel is tuned to the frame rate.
    TurnLayers(listOfTurningRightLayers, turnSpeed);
    // The same speed with the opposite sign, so the two groups of rings counter-rotate at equal
    // rates.
    TurnLayers(listOfTurningLeftLayers, -turnSpeed);
}

void PlayerController::TurnLayers(const std::vector<engine::Ref<engine::Transform>>& layers, float degrees) {
    for (const auto& layer : layers)
        if (engine::Transform* ring = layer.Get()) ring->Rotate(glm::vec3(0.0f, 1.0f, 0.0f), degrees);
}

// Read from the asset at each use rather than copied once, so a changed multiplier or limit
// applies from the next tap or slow-down.
PlayerController::TurnTuning PlayerController::Tuning() const {
    if (const Game::Settings::GameSettings* s = settings_.Get())
        return {s->layerTurnSpeed, s->layerTurnMultiplier, s->layerTurnMaxSpeed, s->layerTurnMinSpeed};
    return {0.5f, 1.2f, 2.0f, 0.1f};
}

// With the default tuning, eight taps without a slow-down take 0.5 to the cap: the seventh gives
// about 1.79, the eighth would give 2.15 and is held at 2.0.
void PlayerController::SpeedUp() {
    const TurnTuning tuning = Tuning();
    turnSpeed *= tuning.multiplier;
    if (turnSpeed > tuning.maxSpeed) turnSpeed = tuning.maxSpeed;
}

void PlayerController::SlowDown() {
    const TurnTuning tuning = Tuning();
    turnSpeed /= tuning.multiplier;
    if (turnSpeed < tuning.minSpeed) turnSpeed = tuning.minSpeed;
}

void PlayerController::Punch() {
    engine::Transform* body = mainTurret.Get();
    if (!body) return;
    // A tap mid-punch starts over from the rest scale, so punches never stack up.
    if (hitTweener.IsSet()) {
        // Killed before the scale is reset, otherwise the running tween would go on writing its
        // own scale over the rest scale.
        hitTweener.Kill();
        body->SetLocalScale(startScale);
    }
    // The completion callback uses this, so the tween is linked to the turret. ResetScale() stores
    // the way back in hitTweener too, which lets a tap interrupt either half of the punch.
    hitTweener =
        engine::Tweens::Scale(body, endScale, doTime).SetLink(this).OnComplete([this] { ResetScale(); });
}

void PlayerController::ResetScale() {
    if (engine::Transform* body = mainTurret.Get())
        hitTweener = engine::Tweens::Scale(body, startScale, doTime);
}

// --- Volleys and the pool -------------------------------------------------------------------

void PlayerController::Shot() {
    // The automatic volleys rely on this check, because ShootingTimer() does not look at isStop.
    if (isStop) return;
    Managers::SoundManager::Instance()->PlaySound("ShootSound");
    engine::Transform* parent = poolParent_ ? poolParent_.Get() : spawnTransform.Get();
    for (const auto& shooterRef : listOfShootingTransform) {
        engine::Transform* shooter = shooterRef.Get();
        // An empty slot is skipped before GetBall(), so it uses up no ball from the pool.
        if (!shooter) continue;
        engine::SceneObject* ball = GetBall();
        // No ball means an empty pool or an empty slot in it; the rest of this volley is dropped.
        // An empty slot has already moved to the back, so the next volley starts from the ball
        // after it.
        if (!ball) break;
        // A ball that is still flying is already active; it is simply moved to the shooter and
        // fired again.
        ball->SetActive(true);
        engine::Transform& t = ball->GetTransform();
        t.SetPositionAndRotation(shooter->position(), shooter->rotation());
        if (t.parent() != parent) t.SetParent(parent);
        // The forward direction is read after the rotation is set, so the ball leaves along its
        // shooter's axis, and the new velocity replaces what was left from its last flight.
        if (auto* body = ball->GetComponent<engine::Rigidbody>()) body->SetVelocity(t.forward() * ballPower);
        // Handed over at each shot, since a pooled ball may still carry the value of an earlier
        // volley.
        if (auto* controller = ball->GetComponent<BallController>()) controller->ballCount = ballCount;
    }
    // Shooters open in list order, so the first openShooterCount effects belong to them; the
    // smaller number keeps the index inside a shorter effect list.
    const int effects = std::min(openShooterCount, static_cast<int>(listOfCanonParticles.size()));
    for (int i = 0; i < effects; ++i) {
        if (engine::ParticleSystem* effect = listOfCanonParticles[static_cast<std::size_t>(i)].Get()) {
            effect->Clear();
            effect->Play();
        }
    }
}

// With A, B, C in the pool the call returns A and leaves B, C, A. At 500 balls and five open
// shooters, a ball comes round again after 100 volleys.
engine::SceneObject* PlayerController::GetBall() {
    if (listOfPoolingBullets.empty()) return nullptr;
    // A fixed cycle: the front ball goes to the back whether or not it is still flying.
    std::rotate(listOfPoolingBullets.begin(), listOfPoolingBullets.begin() + 1, listOfPoolingBullets.end());
    return listOfPoolingBullets.back().Get();
}

void PlayerController::SummoningBullets() {
    listOfPoolingBullets.clear();
    // The default parent; it is replaced below only when the kept pool supplies the balls.
    poolParent_ = spawnTransform;
    const engine::ObjectTemplate* ball = ballObject.Get();
    if (!ball) {
        engine::Log::Warning("PlayerController \"{}\" has no ball template; the turret fires nothing",
                             GetSceneObject().Name());
        return;
    }
    // The kept pool outlives the level copy: no ball is made or destroyed at a level change.
    if (BallPool* kept = BallPool::Kept()) {
        const auto& balls = kept->Take(*ball, PoolSize);
        if (!balls.empty()) {
            // The references are copied and capped at PoolSize, so the cycling in GetBall()
            // reorders this list and not the one Take() returned.
            listOfPoolingBullets.assign(
                balls.begin(), balls.begin() + std::min<std::ptrdiff_t>(PoolSize, std::ssize(balls)));
            poolParent_ = &kept->GetTransform();
            return;
        }
    }
    listOfPoolingBullets.reserve(PoolSize);
    const glm::vec3 origin = GetTransform().position();
    const glm::quat noRotation(1.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < PoolSize; ++i) {
        // Made inactive: a pooled ball wakes when it is first fired.
        engine::SceneObject* copy =
            engine::InstantiateInactive(*ball, origin, noRotation, spawnTransform.Get());
        // A failed copy ends the filling but keeps the balls made so far; GetBall() cycles through
        // a shorter pool just as well.
        if (!copy) break;
        listOfPoolingBullets.emplace_back(copy);
    }
}

// --- Upgrades -------------------------------------------------------------------------------

void PlayerController::UpgradeOne() {
    // Subtract first, then clamp: 1.5 becomes 1.4, and a result at or below 0.3 becomes exactly
    // 0.3 and closes the upgrade on the panel.
    shootCooldown -= kCooldownStep;
    if (shootCooldown <= kCooldownFloor) {
        shootCooldown = kCooldownFloor;
        if (GamePanel* panel = Panel()) {
            SetButtonInteractable(panel->upgradeOneButton, false);
            panel->upgradeOneIsDone = true;
            panel->UpgradeOneIsMax();
        }
    }
    Preferences::SetFloat(upgradeCoolDownString, shootCooldown);
    engine::Log::Info("{}", shootCooldown);
}

float PlayerController::SetCooldown(float seconds) {
    // The floor of the upgrade holds for a tuned cooldown too; what is not a number is refused.
    if (!std::isfinite(seconds)) return shootCooldown;
    // Returns the cooldown really in use, so a request for 0.1 stores and reports 0.3. An infinite
    // value was refused above because the shooting routine would wait on it for good.
    shootCooldown = std::max(seconds, kCooldownFloor);
    Preferences::SetFloat(upgradeCoolDownString, shootCooldown);
    // Works in both directions: a cooldown raised above the floor makes the upgrade available
    // again.
    ApplyUpgradeLimits();
    return shootCooldown;
}

// Upgrades count from 0, and a number other than 0 or 1 reads the third price. Without a panel the
// price is 0.
int PlayerController::FirstPrice(int upgrade) const {
    const GamePanel* panel = Panel();
    if (!panel) return 0;
    return upgrade == 0   ? panel->upgradeStartOneCount
           : upgrade == 1 ? panel->upgradeStartTwoCount
                          : panel->upgradeStartThreeCount;
}

float PlayerController::PriceFactor(int upgrade) const {
    const GamePanel* panel = Panel();
    if (!panel) return 0.0f;
    return upgrade == 0   ? panel->upgradeOneCrossCount
           : upgrade == 1 ? panel->upgradeTwoCrossCount
                          : panel->upgradeThreeCrossCount;
}

void PlayerController::SetUpgradePricing(int upgrade, int firstPrice, float factor) {
    if (GamePanel* panel = Panel()) panel->SetUpgradePricing(upgrade, firstPrice, factor);
}

// The open count is also the index of the next closed shooter: with two of five open, index 2
// opens and 3 is stored.
void PlayerController::UpgradeTwo() {
    const int all = ShooterCount(listOfAllShootingTransform);
    const int open = std::max(openShooterCount, 0);
    if (open < all) {
        OpenShooter(open);
        openShooterCount = open + 1;
        Preferences::SetInt(upgradeTarretString, openShooterCount);
        // Opening the last shooter does not return here but falls through, so the limit is shown
        // by the same call.
        if (openShooterCount < all) return;
    }
    openShooterCount = all;
    Preferences::SetInt(upgradeTarretString, openShooterCount);
    if (GamePanel* panel = Panel()) {
        SetButtonInteractable(panel->upgradeTwoButton, false);
        panel->upgradeTwoIsDone = true;
        panel->UpgradeTwoIsMax();
    }
}

// The index must lie within listOfAllShootingTransform; UpgradeTwo() ensures this by comparing it
// with the list's size.
void PlayerController::OpenShooter(int index) {
    const auto i = static_cast<std::size_t>(index);
    engine::Transform* shooter = listOfAllShootingTransform[i].Get();
    if (shooter) {
        // Placed before it is shown, so the shooter does not appear for a moment at its old
        // position.
        shooter->SetLocalPosition(kShooterClosedPosition);
        SetShown(shooter, true);
        engine::Tweens::LocalMoveZ(shooter, kShooterOpenDepth, kShooterOpenTime);
    }
    // There may be fewer hatches than shooters; a shooter without one just slides out.
    if (i < listOfHatcTransform.size()) {
        if (engine::Transform* hatch = listOfHatcTransform[i].Get()) {
            engine::Tweens::LocalRotate(hatch, kHatchOpenAngles, kHatchOpenTime, engine::RotateMode::Fast);
            StartRoutine(HatcCloser(hatch));
        }
    }
    // From here on Shot() includes this shooter, even while it is still sliding out.
    listOfShootingTransform.push_back(listOfAllShootingTransform[i]);
}

// Holds a reference rather than a raw pointer across the wait; SetShown() ignores a null
// transform.
engine::Routine PlayerController::HatcCloser(engine::Ref<engine::Transform> hatch) {
    co_await engine::WaitForSeconds{kHatchCloseDelay};
    SetShown(hatch.Get(), false);
}

void PlayerController::UpgradeThree() {
    if (listOfAllShootingTransform.empty() || !listOfAllShootingTransform.front()) {
        engine::Log::Warning("PlayerController \"{}\" has no first shooter; no everlasting ball is added",
                             GetSceneObject().Name());
        return;
    }
    CreateInfinityBall(*listOfAllShootingTransform.front());
    // The list's length is stored, not the old number plus one, so a ball that could not be made
    // is not counted.
    Preferences::SetInt(upgradeInfinityString, static_cast<int>(listOfAllInifinityBalls.size()));
}

// Everlasting balls are made separately and never enter the pool, so the cycle in GetBall() cannot
// take one back for a volley.
BallController* PlayerController::CreateInfinityBall(engine::Transform& shooter) {
    const engine::ObjectTemplate* ball = ballObject.Get();
    if (!ball) {
        engine::Log::Warning("PlayerController \"{}\" has no ball template; no everlasting ball is made",
                             GetSceneObject().Name());
        return nullptr;
    }
    engine::SceneObject* copy = engine::Instantiate(*ball, spawnTransform.Get());
    if (!copy) return nullptr;
    engine::Transform& t = copy->GetTransform();
    t.SetPositionAndRotation(shooter.position(), shooter.rotation());
    if (auto* body = copy->GetComponent<engine::Rigidbody>()) body->SetVelocity(t.forward() * ballPower);
    BallController* controller = copy->GetComponent<BallController>();
    if (!controller) {
        engine::Log::Warning("The ball template \"{}\" has no BallController", ball->Name());
        return nullptr;
    }
    // Before the ball's first frame, so its start picks the everlasting look and speed.
    controller->isInfinity = true;
    controller->ballCount = ballCount;
    listOfAllInifinityBalls.emplace_back(controller);
    return controller;
}

// --- Restoring the upgrades at level start --------------------------------------------------

void PlayerController::ResetPreferences() {
    // Zero stands for not stored yet. The everlasting balls need no such default, since zero of
    // them is a valid count.
    if (Preferences::GetFloat(upgradeCoolDownString) == 0.0f)
        Preferences::SetFloat(upgradeCoolDownString, startShootCoolDown);
    if (Preferences::GetInt(upgradeTarretString) == 0) Preferences::SetInt(upgradeTarretString, 1);
}

void PlayerController::PrepareBuffs() {
    shootCooldown = Preferences::GetFloat(upgradeCoolDownString);
    engine::Log::Info("{}ShootCooldown{}", shootCooldown, Preferences::GetFloat(upgradeCoolDownString));
    engine::Log::Info("UpgradeTarret{}", Preferences::GetInt(upgradeTarretString));
    engine::Log::Info("InfinityBalls{}", Preferences::GetInt(upgradeInfinityString));
    TarretBufOpener();
    // The shooters are open when this returns, but the balls arrive over time: ten of them take
    // about a second.
    StartRoutine(InfinityWait());
}

// Restored shooters appear without the slide and hatch swing of OpenShooter(). With five shooters,
// a stored 7 opens five and a stored -1 opens none; the stored number itself is left alone.
void PlayerController::TarretBufOpener() {
    const int all = ShooterCount(listOfAllShootingTransform);
    const int stored = Preferences::GetInt(upgradeTarretString);
    if (stored < 0) engine::Log::Warning("Stored shooter count {} is negative; no shooter opens", stored);
    // The turret opens what it has: a larger stored count opens every shooter.
    const int open = std::clamp(stored, 0, all);
    for (int i = 0; i < open; ++i) {
        const auto index = static_cast<std::size_t>(i);
        SetShown(listOfAllShootingTransform[index].Get(), true);
        if (index < listOfHatcTransform.size()) SetShown(listOfHatcTransform[index].Get(), false);
        listOfShootingTransform.push_back(listOfAllShootingTransform[index]);
    }
    openShooterCount = open;
}

// Each call adds the stored number of balls to those already in play.
void PlayerController::InfinityBallOpener() {
    StartRoutine(InfinityWait());
}

engine::Routine PlayerController::InfinityWait() {
    const int count = Preferences::GetInt(upgradeInfinityString);
    const std::size_t shooters = listOfAllShootingTransform.size();
    // Also protects the remainder below from a division by zero when the list is empty.
    if (count > 0 && shooters == 0) {
        engine::Log::Warning(
            "PlayerController \"{}\" has no shooters; {} everlasting balls are not re-created",
            GetSceneObject().Name(), count);
        co_return;
    }
    // Spread over every shooter, open or closed, so the balls do not start on top of each other.
    std::size_t next = 0;
    // Seven balls on three shooters start at 0, 1, 2, 0, 1, 2, 0. An empty slot makes no ball but
    // still takes its turn and its wait.
    for (int i = 0; i < count; ++i) {
        if (engine::Transform* shooter = listOfAllShootingTransform[next].Get()) CreateInfinityBall(*shooter);
        next = (next + 1) % shooters;
        co_await engine::WaitForSeconds{kInfinityBallInterval};
    }
}

// Runs at level start and after SetCooldown(), so it must both lift and set the limits: each
// branch updates the done flag and the button together before the panel checks its buttons.
void PlayerController::ApplyUpgradeLimits() {
    GamePanel* panel = Panel();
    const int all = ShooterCount(listOfAllShootingTransform);
    if (openShooterCount < all) {
        if (panel) {
            panel->upgradeTwoIsDone = false;
            SetButtonInteractable(panel->upgradeTwoButton, true);
            panel->CheckUgradeTwoButton();
        }
    } else {
        openShooterCount = all;
        if (panel) {
            panel->upgradeTwoIsDone = true;
            SetButtonInteractable(panel->upgradeTwoButton, false);
            panel->CheckAllButtons();
        }
    }
    if (shootCooldown <= kCooldownFloor) {
        shootCooldown = kCooldownFloor;
        if (panel) {
            panel->upgradeOneIsDone = true;
            SetButtonInteractable(panel->upgradeOneButton, false);
            panel->CheckAllButtons();
        }
    } else if (panel) {
        panel->upgradeOneIsDone = false;
        SetButtonInteractable(panel->upgradeOneButton, true);
        panel->CheckUgradeOneButton();
    }
    if (panel) panel->CheckAllButtons();
}

// --- The automatic volleys ------------------------------------------------------------------

engine::Routine PlayerController::ShootingTimer() {
    // Once the tutorial is done a level opens with a volley; if it ends during the level, the
    // first automatic volley comes one full cooldown later.
    if (TutorialDone()) Shot();
    while (true) {
        if (!TutorialDone()) {
            // Gives the frame back while the tutorial runs; without this wait the loop would never
            // yield.
            co_await engine::EndOfFrame{};
            continue;
        }
        // The period is split so the rings slow down in two steps: at 1.5 s they slow after 0.75 s
        // and again just before the volley. The cooldown is read anew for each half, so an upgrade
        // takes effect at the next half, and taps do not restart the period.
        co_await engine::WaitForSeconds{shootCooldown * 0.5f};
        SlowDown();
        co_await engine::WaitForSeconds{shootCooldown * 0.5f};
        SlowDown();
        Shot();
    }
}

// --- What the HUD asks of the turret --------------------------------------------------------

void PlayerController::SetStopped(bool stopped) {
    isStop = stopped;
}

// No value, rather than zero, when there is no level or its map has no bricks, which also avoids
// dividing by zero. With 200 bricks in the map and 50 wall controllers left, the share is 0.75.
std::optional<float> PlayerController::BrokenShare() const {
    auto* levels = Game::Scripts::LevelManagement::LevelManager::Instance();
    const CurrentLevelManager* level = levels ? levels->currentLevelManager.Get() : nullptr;
    if (!level) return std::nullopt;
    std::size_t total = 0;
    for (const Layers& ring : level->maps.listOfLayers) total += ring.listOfLayerBricks.size();
    if (total == 0) return std::nullopt;
    const float left = static_cast<float>(level->listOfWallControllers.size()) / static_cast<float>(total);
    // The clamp keeps the share at 0 if the list ever holds more controllers than the map has
    // bricks.
    return std::clamp(1.0f - left, 0.0f, 1.0f);
}

// No value without a camera rig or its camera. The depth that comes with the screen point is
// dropped.
std::optional<glm::vec2> PlayerController::ScreenPosition() const {
    CameraController* rig = CameraController::Instance();
    const engine::Camera* camera = rig ? rig->camera.Get() : nullptr;
    if (!camera) return std::nullopt;
    const glm::vec3 viewport = camera->WorldToViewportPoint(GetTransform().position());
    const glm::vec3 screen = camera->ViewportToScreenPoint(viewport);
    return glm::vec2(screen.x, screen.y);
}

}  // namespace ZarvoGame
