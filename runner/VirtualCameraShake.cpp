/*
 * Drives the noise gains of the camera found in Awake: a shake sets them at once, and each update
 * lowers them in step with the time used up.
 */
#include "runner/VirtualCameraShake.h"

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Game::Scripts::Play {

RS_DEFINE(VirtualCameraShake, "Game.Scripts.Play") {
    RegisterSingletonFields(type);
}

void VirtualCameraShake::Awake() {
    RegisterInstance();
    camera_ = GetComponent<engine::VirtualCamera>();
}

void VirtualCameraShake::ShakeCamera(float frequency, float intensity, float time) {
    engine::VirtualCamera* camera = camera_.Get();
    if (!camera) {
        engine::Log::Warning("VirtualCameraShake on \"{}\": no virtual camera to shake",
                             GetSceneObject().Name());
        return;
    }
    camera->amplitudeGain = intensity;
    camera->frequencyGain = frequency;
    startingIntensity_ = intensity;
    startingFrequency_ = frequency;
    shakeTimer_ = shakeTimerTotal_ = time;
}

void VirtualCameraShake::Update() {
    // Past this check the total is above 0 too, as both are set from the same time, so the
    // division below is sound.
    if (shakeTimer_ <= 0.0f) return;
    shakeTimer_ -= engine::Time::deltaTime();
    // With intensity 5 and 0.5 of 2 seconds left, f is 0.75 and the amplitude 1.25. The last step
    // takes the timer to or below 0, and the clamp then ends both gains at 0.
    const float f = std::clamp(1.0f - shakeTimer_ / shakeTimerTotal_, 0.0f, 1.0f);
    engine::VirtualCamera* camera = camera_.Get();
    if (!camera) return;
    camera->amplitudeGain = startingIntensity_ + (0.0f - startingIntensity_) * f;
    camera->frequencyGain = startingFrequency_ + (0.0f - startingFrequency_) * f;
}

}  // namespace Game::Scripts::Play
