#pragma once
// The brick-shooter's camera rig: backs away from the middle of the field by a fixed step for
// every cleared ring, smoothly and always on its viewing line through the origin, and offers a
// camera shake.

#include "framework/Singleton.h"
#include "platform/core/Ref.h"
#include "platform/scene/Camera.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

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

    // Framing: the main camera's field of view is chosen for the screen's shape so that the ring
    // in play and the next one fit between the HUD's top bar and its buttons. Off unless the
    // scene turns it on; the rig's distance steps stay as they are.
    bool frameRings = false;
    /// Canvas units (of a 1080 x 1920 reference, the HUD's) kept clear at the top, bottom and
    /// sides of the screen.
    float hudTopUnits = 0.0f;
    float hudBottomUnits = 0.0f;
    float sideUnits = 0.0f;
    /// Added to a ring's outermost brick centre: the half depth of a brick and its label.
    float ringMargin = 0.35f;
    /// Height above the field that must stay in view (the bricks' tops and numbers).
    float brickHeight = 1.0f;
    float minFieldOfView = 25.0f;
    float maxFieldOfView = 90.0f;
    /// The HUD's canvas, whose scale turns the units above into pixels (the reference
    /// resolution's blend when unset).
    engine::Ref<engine::Canvas> hudCanvas;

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
    /// The vertical field of view, degrees, that shows a ring of `radius` whole between the
    /// clear bands of a `screen` sized screen, seen from `position` with the rig's rotation.
    float FieldOfViewFor(float radius, glm::vec3 position, glm::vec2 screen, float canvasScale) const;
    /// Sets the main camera's field of view for the rings of the loaded level and the screen.
    void FrameRings();

private:
    /// The radius to frame: the ring after the one in play, or the outermost.
    float RadiusToFrame();

    /// Ring radii of the level last framed, innermost first, and what they were taken for.
    std::vector<float> ringRadii_;
    const void* radiiLevel_ = nullptr;
    glm::vec2 framedScreen_{0.0f};
    int framedRing_ = -1;
    float framedScale_ = 0.0f;
    /// FieldOfViewFor's last inputs (bit for bit) and answer: the rig rests for most frames.
    std::array<float, 17> framingInputs_{};
    float framingAnswer_ = 0.0f;
    bool framingKnown_ = false;

    engine::Routine Shake(float fDelay, float fDuration, float fStrength, int nVibrato, float fRandomness,
                          bool bFadeOut);
};

}  // namespace ZarvoGame
