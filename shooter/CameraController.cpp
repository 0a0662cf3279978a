/*
 * Each LateUpdate eases the rig towards a rest point set by the cleared-ring count and, when
 * frameRings is on, then fits the camera's field of view to the rings. The fit goes from the
 * current level's ring map to a radius, from the radius to an angle as seen from the rest point,
 * and last to an eased write to the camera. Ring radii and the last computed angle are kept
 * between frames, so the costly steps run again only when the level or an input changes. Shakes
 * run apart from this, as a routine that starts a tween on the main camera.
 */
#include "shooter/CameraController.h"

#include "level/LevelManager.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "shooter/CurrentLevelManager.h"
#include "shooter/WallController.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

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
        .Field("frameRings", &CameraController::frameRings)
        .Field("hudTopUnits", &CameraController::hudTopUnits)
        .Field("hudBottomUnits", &CameraController::hudBottomUnits)
        .Field("sideUnits", &CameraController::sideUnits)
        .Field("ringMargin", &CameraController::ringMargin)
        .Field("brickHeight", &CameraController::brickHeight)
        .Field("minFieldOfView", &CameraController::minFieldOfView)
        .Field("maxFieldOfView", &CameraController::maxFieldOfView)
        .Field("hudCanvas", &CameraController::hudCanvas)
        // ShakeCamera takes six values, more than a bound response carries; only the preset binds.
        .Method("OnPlayerCrash", &CameraController::OnPlayerCrash);
}

void CameraController::Awake() {
    // FrameRings works through this stored reference and does nothing while it is null; Shake
    // looks the main camera up again instead.
    camera = engine::Camera::main();
}

void CameraController::LateUpdate() {
    MoveToPlayer();
    if (frameRings) FrameRings();
}

// A result of 0 tells FrameRings there is nothing to frame: no level yet, or no ring with a usable
// radius.
float CameraController::RadiusToFrame() {
    auto* levels = Game::Scripts::LevelManagement::LevelManager::Instance();
    CurrentLevelManager* level = levels ? levels->currentLevelManager.Get() : nullptr;
    if (!level) return 0.0f;
    if (radiiLevel_ != level) {
        // Taken once per level, from the whole ring map: broken bricks leave the camera rings.
        ringRadii_.clear();
        for (const Layers& ring : level->maps.listOfLayers) {
            float radius = 0.0f;
            for (const auto& brick : ring.listOfLayerBricks)
                if (brick) {
                    const glm::vec3 p = brick->GetTransform().position();
                    radius = std::max(radius, std::sqrt(p.x * p.x + p.z * p.z));
                }
            // A ring with no bricks left, or with bricks only on the vertical axis through the
            // origin, is dropped, so an index here can differ from the ring's place in the map.
            if (radius > 0.0f) ringRadii_.push_back(radius);
        }
        std::sort(ringRadii_.begin(), ringRadii_.end());
        radiiLevel_ = level;
        // A negative value makes FrameRings jump to the new level's view instead of easing from
        // the old one.
        framedRing_ = -1;
    }
    if (ringRadii_.empty()) return 0.0f;
    // With four radii, no cleared rings picks index 1, while three cleared rings ask for index 4
    // and get 3. The inner max keeps a negative sum from turning into a huge unsigned index.
    const std::size_t ring = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(currentLayerCountCam + 1, 0)), ringRadii_.size() - 1);
    return ringRadii_[ring] + ringMargin;
}

float CameraController::FieldOfViewFor(float radius, glm::vec3 position, glm::vec2 screen,
                                       float scale) const {
    if (!(screen.x > 0.0f && screen.y > 0.0f) || radius <= 0.0f || scale <= 0.0f) return 0.0f;
    // The clear rectangle in normalised device units: y from `bottom` (negative) to `top`.
    const float top = 1.0f - 2.0f * hudTopUnits * scale / screen.y;
    // On a screen 1920 pixels high at scale 1, 192 units at the top give top = 0.8 and 288 at the
    // bottom give bottom = -0.7.
    const float bottom = -1.0f + 2.0f * hudBottomUnits * scale / screen.y;
    const float side = 1.0f - 2.0f * sideUnits * scale / screen.x;
    // The divisions below need top and side positive and bottom negative, so the clear area has to
    // contain the screen's centre.
    if (top <= 0.0f || bottom >= 0.0f || side <= 0.0f) return maxFieldOfView;
    const float aspect = screen.x / screen.y;
    // The conjugate is the inverse only for a unit quaternion, hence the normalising. It turns
    // world offsets into the rig's axes, with z pointing forward.
    const glm::quat toView = glm::conjugate(glm::normalize(GetTransform().rotation()));
    float needed = 0.0f;  // tan of half the vertical field of view
    constexpr int kSamples = 48;
    for (int i = 0; i < kSamples; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSamples;
        for (float height : {0.0f, brickHeight}) {
            const glm::vec3 world(radius * std::cos(angle), height, radius * std::sin(angle));
            const glm::vec3 view = toView * (world - position);
            if (view.z <= 0.01f) return maxFieldOfView;  // behind the camera: no lens shows it
            const float y = view.y / view.z, x = std::abs(view.x) / view.z;
            // A point of slope y stays under the top band when the half-angle's tangent is at
            // least y / top: 0.4 / 0.8 = 0.5, a field of view of about 53 degrees. Below the
            // centre y and bottom are both negative, so the quotient is positive again.
            needed = std::max(needed, y > 0.0f ? y / top : y / bottom);
            // Dividing by the aspect turns the horizontal need into a vertical tangent, so one
            // maximum covers both directions.
            needed = std::max(needed, x / (aspect * side));
        }
    }
    const float degrees = glm::degrees(2.0f * std::atan(needed));
    return std::clamp(degrees, minFieldOfView, maxFieldOfView);
}

void CameraController::FrameRings() {
    engine::Camera* view = camera.Get();
    if (!view) return;
    const float radius = RadiusToFrame();
    if (radius <= 0.0f) return;
    const glm::vec2 screen(static_cast<float>(engine::Camera::screenWidth()),
                           static_cast<float>(engine::Camera::screenHeight()));
    // Framed for where the rig comes to rest, so the view does not breathe while it moves.
    const engine::Canvas* canvas = hudCanvas.Get();
    const float scale =
        canvas ? canvas->ScaleFactor()
               : engine::Canvas::ComputeScaleFactor(screen, engine::Canvas::kDefaultReferenceResolution,
                                                    engine::Canvas::kDefaultMatch);
    const glm::vec3 target = TargetPosition();
    const glm::quat rotation = GetTransform().rotation();
    const std::array<float, 17> inputs = {
        radius,         target.x,   target.y,    target.z,       screen.x,      screen.y,
        scale,          rotation.x, rotation.y,  rotation.z,     rotation.w,    hudTopUnits,
        hudBottomUnits, sideUnits,  brickHeight, minFieldOfView, maxFieldOfView};
    // Any input that affects the answer must be in this array, or a change to it would leave the
    // old angle in use.
    if (!framingKnown_ || std::memcmp(inputs.data(), framingInputs_.data(), sizeof inputs) != 0) {
        framingAnswer_ = FieldOfViewFor(radius, target, screen, scale);
        framingInputs_ = inputs;
        framingKnown_ = true;
    }
    const float wanted = framingAnswer_;
    if (wanted <= 0.0f) return;
    // A first view, a resized screen or a new canvas scale takes effect at once; a newly cleared
    // ring is eased in.
    const bool snap = framedRing_ < 0 || screen != framedScreen_ || scale != framedScale_;
    const float t = snap ? 1.0f : glm::clamp(fFollowSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    view->fieldOfView += (wanted - view->fieldOfView) * t;
    framedScreen_ = screen;
    framedScale_ = scale;
    framedRing_ = currentLayerCountCam;
}

// With the default distances, no cleared rings gives 5 + 3 * 1 = 8 units and two give 5 + 3 * 3 =
// 14. Without a usable forward direction the result is the origin.
glm::vec3 CameraController::TargetPosition() const {
    const float distance = crossCount + crossCountMultiplier * static_cast<float>(currentLayerCountCam + 1);
    const glm::vec3 forward = GetTransform().forward();
    const float length = glm::length(forward);
    const glm::vec3 direction = length > kMinDirectionLength ? forward / length : glm::vec3(0.0f);
    return direction * -distance;
}

void CameraController::MoveToPlayer() {
    engine::Transform& rig = GetTransform();
    // The clamp stops a long frame from overshooting: at rate 5, a 0.02 s frame covers a tenth of
    // the remaining gap, and one of 0.2 s or more covers all of it.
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
    // Looked up after the wait, so the shake goes to whichever camera is the main one by then.
    engine::Camera* main = engine::Camera::main();
    camShakeTweener = engine::Tweens::ShakePosition(main ? &main->GetTransform() : nullptr, fDuration,
                                                    fStrength, nVibrato, fRandomness, false, bFadeOut);
}

}  // namespace ZarvoGame
