/*
 * Turns touches into stick axes. Update latches a finger that begins inside the area, keeps its
 * start point as the origin and derives the axes from the drag until that finger ends or is
 * cancelled. Awake enters the joystick in a per-thread list that Find searches; disabling only
 * lets go of the finger and zeroes the axes, so the entry stays until OnDestroy.
 */
#include "platform/scene/Joystick.h"

#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<Ref<Joystick>>& Registered() {
    static thread_local std::vector<Ref<Joystick>> registered;
    return registered;
}
}  // namespace

RS_DEFINE(Joystick, "engine") {
    type.Field("joystickName", &Joystick::joystickName)
        .Field("area", &Joystick::area)
        .Field("radius", &Joystick::radius)
        .Field("deadZone", &Joystick::deadZone);
}

Joystick* Joystick::Find(const std::string& name) {
    // If names repeat, the joystick that woke first wins.
    for (const auto& ref : Registered())
        if (Joystick* j = ref.Get(); j && j->joystickName == name) return j;
    return nullptr;
}

void Joystick::Awake() {
    Registered().push_back(this);
}

void Joystick::OnDestroy() {
    auto& list = Registered();
    // Entries whose joystick is already gone are swept out along with this one.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<Joystick>& r) { return !r || r.Get() == this; }),
               list.end());
}

void Joystick::OnDisable() {
    fingerId_ = -1;
    axes_ = glm::vec2(0.0f);
}

void Joystick::SetAxes(const glm::vec2& axes) {
    axes_ = glm::clamp(axes, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void Joystick::Update() {
    const float width = static_cast<float>(std::max(1, Screen::width()));
    const float height = static_cast<float>(std::max(1, Screen::height()));
    for (const Touch& touch : Input::touches()) {
        const glm::vec2 p(touch.position.x / width, touch.position.y / height);
        if (fingerId_ < 0 && touch.phase == TouchPhase::Began && p.x >= area.x && p.x <= area.x + area.z &&
            p.y >= area.y && p.y <= area.y + area.w) {
            fingerId_ = touch.fingerId;
            origin_ = glm::vec2(touch.position);
        }
        if (touch.fingerId != fingerId_) continue;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            fingerId_ = -1;
            axes_ = glm::vec2(0.0f);
            continue;
        }
        // Both axes are divided by the height, so equal drags deflect equally on a screen of any
        // shape. With radius 0.08 and height 1000, full deflection takes 80 pixels and a 40 pixel
        // drag gives 0.5.
        glm::vec2 offset = (glm::vec2(touch.position) - origin_) / (radius * height);
        const float length = glm::length(offset);
        if (length > 1.0f) offset /= length;
        axes_ = length < deadZone ? glm::vec2(0.0f) : offset;
    }
}

}  // namespace engine
