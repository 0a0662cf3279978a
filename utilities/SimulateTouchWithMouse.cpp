/*
 * Builds a touch from the left mouse button and the mouse position. FakeTouch calls Update, which
 * returns early within the same frame; otherwise it measures the mouse movement, lets GetPhase
 * choose a phase and has CreateTouch fill in the touch. The result is kept, so later reads in that
 * frame get the same touch.
 */
#include "utilities/SimulateTouchWithMouse.h"

#include "platform/input/Input.h"
#include "platform/time/Time.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace ZarvoGame::Utilities {
namespace {

// Reads within this much game time of the last update belong to the same frame.
constexpr float kSameFrameSeconds = 0.01f;
// Compared with a squared length, so 0.01 stands for a movement of 0.1 pixel.
constexpr float kStillSquaredPixels = 0.01f;

}  // namespace

SimulateTouchWithMouse& SimulateTouchWithMouse::Instance() {
    if (!instance_) instance_ = std::make_shared<SimulateTouchWithMouse>();
    return *instance_;
}

void SimulateTouchWithMouse::ResetInstance() {
    instance_.reset();
}

std::optional<engine::Touch> SimulateTouchWithMouse::FakeTouch() {
    Update();
    return fakeTouch_;
}

void SimulateTouchWithMouse::Update() {
    const float now = engine::Time::time();
    // With a last update at 1.000, a read at 1.005 reuses the touch and one at 1.016 rebuilds it.
    // The absolute difference also lets a clock that jumped back trigger an update.
    if (!(std::fabs(now - lastUpdateTime_) > kSameFrameSeconds)) return;
    lastUpdateTime_ = now;
    const glm::vec3 mouse = engine::Input::mousePosition();
    // Must be taken before prevMousePos_ is overwritten, or the movement would always be zero.
    const glm::vec3 delta = mouse - prevMousePos_;
    prevMousePos_ = mouse;
    fakeTouch_ = CreateTouch(GetPhase(delta), delta);
}

std::optional<engine::TouchPhase> SimulateTouchWithMouse::GetPhase(const glm::vec3& delta) const {
    // The press is tested before the hold, so a frame that reports both begins the touch.
    if (engine::Input::GetMouseButtonDown(0)) return engine::TouchPhase::Began;
    if (engine::Input::GetMouseButton(0))
        return glm::dot(delta, delta) < kStillSquaredPixels ? engine::TouchPhase::Stationary
                                                            : engine::TouchPhase::Moved;
    if (engine::Input::GetMouseButtonUp(0)) return engine::TouchPhase::Ended;
    return std::nullopt;
}

std::optional<engine::Touch> SimulateTouchWithMouse::CreateTouch(std::optional<engine::TouchPhase> phase,
                                                                 const glm::vec3& delta) const {
    if (!phase) return std::nullopt;
    engine::Touch touch;
    touch.phase = *phase;
    touch.type = engine::TouchType::Indirect;
    const glm::vec3 mouse = engine::Input::mousePosition();
    touch.position = touch.rawPosition = glm::vec2(mouse.x, mouse.y);
    touch.fingerId = 0;
    touch.tapCount = 1;
    touch.deltaTime = engine::Time::deltaTime();
    touch.deltaPosition = glm::vec2(delta.x, delta.y);
    return touch;
}

}  // namespace ZarvoGame::Utilities
