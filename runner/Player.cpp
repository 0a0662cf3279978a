/*
 * Moves the character in Update and reacts to contacts in OnTriggerEnter. While the level runs,
 * Update first leans the child model by the first touch, then moves the character's own transform
 * a damped step towards the follower, so lean and travel act on different transforms. A
 * ThirdPersonMovement on the same object, looked up once in Start, turns both off, but the trigger
 * reactions still apply. The damping state lives in velocity_ between frames.
 */
#include "runner/Player.h"

#include "framework/GameSettings.h"
#include "level/LevelManager.h"
#include "menus/FeedbackManager.h"
#include "menus/InputManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"
#include "runner/RunnerLevel.h"
#include "runner/ThirdPersonMovement.h"
#include "runner/VirtualCameraShake.h"
#include "utilities/UniversalInput.h"

#include <algorithm>
#include <cmath>

namespace Game::Scripts::Play {
namespace {

constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

/// Normalised linear interpolation the short way round, the factor clamped to 0..1.
glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; flipping the sign when the dot product is negative keeps the
    // blend on the shorter arc.
    const glm::quat end = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(from * (1.0f - t) + end * t);
}

}  // namespace

RS_DEFINE(Player, "Game.Scripts.Play") {
    type.Field("playerEvents", &Player::playerEvents)
        .Field("rotationSpeed", &Player::rotationSpeed)
        .Field("HP", &Player::HP)
        .Field("rotationAngle", &Player::rotationAngle)
        .Field("ignoreTranslate", &Player::ignoreTranslate)
        .Field("relativeFollower", &Player::relativeFollower);
}

void Player::Start() {
    engine::Transform& transform = GetTransform();
    childCharacterModel_ = transform.childCount() > 0 ? transform.GetChild(0) : nullptr;
    isThirdPersonMovement_ = GetComponent<ThirdPerson::ThirdPersonMovement>() != nullptr;
    // The swipe runner does not use the stick; ThirdPersonMovement switches it on in its own
    // Start.
    if (!isThirdPersonMovement_) ZarvoGame::Managers::InputManager::Instance()->SetJoystickActive(false);
}

void Player::Update() {
    if (!RunnerLevel::IsRunning() || isThirdPersonMovement_) return;
    RotateCharacter();
    FollowRelativeFollower();
}

void Player::EaseBack(engine::Transform& model) {
    // Returns at a fifth of the leaning rate: with rotationSpeed 10 and a 0.02 s frame the factor
    // is 0.04, against 0.2 while leaning.
    model.SetLocalRotation(
        Nlerp(model.localRotation(), kIdentity, rotationSpeed * 0.2f * engine::Time::deltaTime()));
}

void Player::RotateCharacter() {
    if (ignoreTranslate) return;
    engine::Transform* model = childCharacterModel_.Get();
    if (!model) return;
    using ZarvoGame::Utilities::UniversalInput;
    if (UniversalInput::touchCount() <= 0) {
        // Close enough to upright, so the rotation is no longer written each frame.
        if (glm::dot(model->localRotation(), kIdentity) > 0.999999f) return;
        EaseBack(*model);
        return;
    }
    const engine::Touch touch = UniversalInput::Touches().front();
    switch (touch.phase) {
        case engine::TouchPhase::Moved: {
            // A drag with no horizontal part counts as positive and leans by +rotationAngle.
            const float angle = touch.deltaPosition.x < 0.0f ? -rotationAngle : rotationAngle;
            const glm::quat target = glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 1.0f, 0.0f));
            model->SetLocalRotation(
                Nlerp(model->localRotation(), target, rotationSpeed * engine::Time::deltaTime()));
            break;
        }
        case engine::TouchPhase::Stationary:
            // lastDeltaPos_ is written only in this phase, so the comparison is with the previous
            // stationary frame, not with the last move.
            if (std::abs(lastDeltaPos_ - touch.deltaPosition.x) < 0.1f) EaseBack(*model);
            lastDeltaPos_ = touch.deltaPosition.x;
            break;
        default:
            break;
    }
}

glm::vec3 Player::SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                             float smoothTime, float deltaTime) {
    // Keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    // Never overshoot the target.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : glm::vec3(0.0f);
    }
    return output;
}

void Player::FollowRelativeFollower() {
    if (ignoreTranslate) return;
    const engine::Transform* follower = relativeFollower.Get();
    if (!follower) return;
    const auto* settings = Game::Settings::GameSettings::Current();
    // Without settings the delay is 0, which SmoothDamp raises to its minimum, so the character
    // closes nearly the whole gap in one frame.
    const float delay = settings ? settings->playerFollowDelay : 0.0f;
    engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(SmoothDamp(transform.localPosition(), follower->localPosition(), velocity_,
                                          delay, engine::Time::deltaTime()));
}

void Player::OnTriggerEnter(engine::Collider& other) {
    const engine::SceneObject& object = other.GetSceneObject();
    if (object.CompareTag(kObstacleTag)) {
        VirtualCameraShake::Instance()->ShakeCamera(5.0f, 5.0f, 0.1f);
        ZarvoGame::Managers::FeedbackManager::Instance()->GenerateHaptic(
            ZarvoGame::Managers::HapticType::Warning);
    }
    if (object.CompareTag(kFinishTag)) {
        const auto* level = LevelManagement::LevelManager::Instance()->CurrentLevel();
        // Touching the finish again after the level is finished has no effect.
        if (level && !level->IsFinished()) LevelFinish();
    }
}

void Player::LevelFinish() {
    LevelManagement::LevelManager::Instance()->StartCurrentLevelBeforeSuccess();
}

}  // namespace Game::Scripts::Play
