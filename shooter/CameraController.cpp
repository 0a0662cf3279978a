#include "shooter/CameraController.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace ZarvoGame {
namespace {

// A viewing direction shorter than this gives no line to move on.
constexpr float kMinDirectionLength = 0.00001f;

}  // namespace

RS_DEFINE(CameraController, "ZarvoGame") {
    RegisterSingletonFields(type);
    type.Field("goPlayer", &CameraController::goPlayer)
        .Field("v3StartOffset", &CameraController::v3StartOffset)
        .Field("bFollowingPlayer", &CameraController::bFollowingPlayer)
        .Field("crossCount", &CameraController::crossCount)
        .Field("camera", &CameraController::camera)
        .Field("fFollowSpeed", &CameraController::fFollowSpeed)
        .Field("fLookSpeed", &CameraController::fLookSpeed)
        .Field("currentLayerCountCam", &CameraController::currentLayerCountCam)
        .Field("crossCountMultiplier", &CameraController::crossCountMultiplier)
        // ShakeCamera takes six values, more than a bound response carries; only the preset binds.
        .Method("OnPlayerCrash", &CameraController::OnPlayerCrash);
}

void CameraController::Awake() {
    camera = engine::Camera::main();
}

void CameraController::LateUpdate() {
    MoveToPlayer();
}

glm::vec3 CameraController::TargetPosition() const {
    const float distance = crossCount + crossCountMultiplier * static_cast<float>(currentLayerCountCam + 1);
    const glm::vec3 forward = GetTransform().forward();
    const float length = glm::length(forward);
    const glm::vec3 direction = length > kMinDirectionLength ? forward / length : glm::vec3(0.0f);
    return direction * -distance;
}

void CameraController::MoveToPlayer() {
    engine::Transform& rig = GetTransform();
    const float t = glm::clamp(fFollowSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    const glm::vec3 position = rig.position();
    rig.SetPosition(position + (TargetPosition() - position) * t);
}

void CameraController::ShakeCamera(float fDelay, float fDuration, float fStrength, int nVibrato,
                                   float fRandomness, bool bFadeOut) {
    StartRoutine(Shake(fDelay, fDuration, fStrength, nVibrato, fRandomness, bFadeOut));
}

void CameraController::OnPlayerCrash() {
    ShakeCamera(0.0f, 0.2f, 0.4f, 10, 100.0f, true);
}

engine::Routine CameraController::Shake(float fDelay, float fDuration, float fStrength, int nVibrato,
                                        float fRandomness, bool bFadeOut) {
    if (fDelay > 0.0f)
        co_await engine::WaitForSeconds{fDelay};
    else
        co_await engine::NextFrame{};
    engine::Camera* main = engine::Camera::main();
    camShakeTweener = engine::Tweens::ShakePosition(main ? &main->GetTransform() : nullptr, fDuration,
                                                    fStrength, nVibrato, fRandomness, false, bFadeOut);
}

}  // namespace ZarvoGame
