#pragma once
// The brick-shooter's camera rig: backs away from the middle of the field by a fixed step for
// every cleared ring, smoothly and always on its viewing line through the origin, and offers a
// camera shake.

#include "framework/Singleton.h"
#include "platform/core/Ref.h"
#include "platform/scene/Camera.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"

#include <glm/vec3.hpp>

namespace ZarvoGame {

class CameraController : public ZarvoGame::Utilities::Singleton<CameraController> {
    RS_OBJECT(CameraController, ZarvoGame::Utilities::Singleton<CameraController>)
public:
    engine::Ref<engine::SceneObject> goPlayer;
    glm::vec3 v3StartOffset{0.0f};
    bool bFollowingPlayer = true;
    /// Distance of the rig from the origin before any ring is counted, units.
    float crossCount = 5.0f;
    /// The main camera, taken when the rig is created.
    engine::Ref<engine::Camera> camera;
    /// Smoothing rate of the rig's movement, per second.
    float fFollowSpeed = 5.0f;
    float fLookSpeed = 5.0f;
    /// Rings cleared so far; the level's win control counts them up.
    int currentLayerCountCam = 0;
    /// Distance added per ring, units.
    float crossCountMultiplier = 3.0f;
    /// The last shake started.
    engine::Tween camShakeTweener;

    /// The rig in the loaded scenes, or a new one. The base's creation path expects the new
    /// component to register itself, which the rig does not; the second lookup finds it.
    static CameraController* Instance() {
        if (CameraController* rig = Singleton::Instance()) return rig;
        return Singleton::Instance();
    }

    /// Takes the main camera. Registration is left to the first Instance() lookup, and the rig
    /// stays with its scene.
    void Awake() override;
    void LateUpdate() override;

    /// Shakes the main camera after `fDelay` seconds (the next frame when not positive).
    void ShakeCamera(float fDelay, float fDuration, float fStrength, int nVibrato, float fRandomness,
                     bool bFadeOut);
    /// A short, strong shake for a crash.
    void OnPlayerCrash();

    /// Eases the rig towards its distance for the rings cleared so far.
    void MoveToPlayer();
    /// Where the rig rests: that distance behind the origin along its own viewing line.
    glm::vec3 TargetPosition() const;

private:
    engine::Routine Shake(float fDelay, float fDuration, float fStrength, int nVibrato, float fRandomness,
                          bool bFadeOut);
};

}  // namespace ZarvoGame
