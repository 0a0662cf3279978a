#pragma once
// Shakes the virtual camera on its own object: noise gains set at once and falling linearly to
// zero over the length of the shake.

#include "framework/Singleton.h"
#include "platform/core/Ref.h"
#include "platform/scene/VirtualCamera.h"

namespace Game::Scripts::Play {

class VirtualCameraShake : public ZarvoGame::Utilities::Singleton<VirtualCameraShake> {
    RS_OBJECT(VirtualCameraShake, ZarvoGame::Utilities::Singleton<VirtualCameraShake>)
public:
    /// Starts a shake (a new one restarts from its own values); `time` 0 or less never fades.
    void ShakeCamera(float frequency = 5.0f, float intensity = 5.0f, float time = 0.1f);
    /// Seconds of shake left.
    float shakeTimer() const { return shakeTimer_; }
    engine::VirtualCamera* camera() const { return camera_.Get(); }

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::VirtualCamera> camera_;
    float shakeTimer_ = 0.0f;
    float shakeTimerTotal_ = 0.0f;
    float startingIntensity_ = 0.0f;
    float startingFrequency_ = 0.0f;
};

}  // namespace Game::Scripts::Play
