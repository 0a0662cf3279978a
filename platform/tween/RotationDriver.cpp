/*
 * Each frame's rotation is worked out from the orientation stored by Start and the frame's
 * progress, not from the last written rotation, so rounding errors do not add up. Start must
 * therefore run before Apply. Both leave quietly when the transform reference yields null.
 */
#include "platform/tween/RotationDriver.h"

#include <algorithm>
#include <cmath>

namespace engine {

RotationDriver::RotationDriver(Transform& transform, bool local, const glm::vec3& eulerDegrees,
                               RotateMode mode)
    : transform_(&transform), local_(local), givenEuler_(eulerDegrees), mode_(mode) {}

void RotationDriver::Write(Transform& t, const glm::quat& q) const {
    if (local_) {
        t.SetLocalRotation(q);
    } else {
        t.SetRotation(q);
    }
}

void RotationDriver::Start(Object*, bool relative) {
    Transform* t = transform_.Get();
    if (!t) return;
    start_ = glm::normalize(Read(*t));
    startEuler_ = Transform::ToEuler(start_);
    endEuler_ = relative ? startEuler_ + givenEuler_ : givenEuler_;
    if (mode_ == RotateMode::Fast) {
        glm::quat delta = glm::normalize(Transform::FromEuler(endEuler_) * glm::inverse(start_));
        // A quaternion and its negative are the same orientation. With w = -0.5 the angle below
        // would be 240 degrees; flipped to 0.5 it is 120.
        if (delta.w < 0.0f) delta = -delta;  // the short way round
        angle_ = 2.0f * std::acos(std::clamp(delta.w, -1.0f, 1.0f));
        const float s = std::sqrt(std::max(0.0f, 1.0f - delta.w * delta.w));
        // The vector part is the axis times s, the sine of half the angle. Near zero it gives no
        // usable direction, so a fixed axis stands in and the angle becomes 0.
        axis_ = s > 1e-6f ? glm::vec3(delta.x, delta.y, delta.z) / s : glm::vec3(0.0f, 1.0f, 0.0f);
        if (s <= 1e-6f) angle_ = 0.0f;
    }
}

void RotationDriver::Apply(Object*, const TweenFrame& frame) {
    Transform* t = transform_.Get();
    if (!t) return;
    const float p = frame.Progress();
    switch (mode_) {
        case RotateMode::Fast:
            Write(*t, glm::angleAxis(angle_ * p, axis_) * start_);
            break;
        case RotateMode::FastBeyond360:
            Write(*t, Transform::FromEuler(startEuler_ + (endEuler_ - startEuler_) * p));
            break;
        case RotateMode::WorldAxisAdd:
            // Both add modes scale the given angles and never use endEuler_, so the relative flag
            // does not affect them.
            Write(*t, Transform::FromEuler(givenEuler_ * p) * start_);
            break;
        case RotateMode::LocalAxisAdd:
            Write(*t, start_ * Transform::FromEuler(givenEuler_ * p));
            break;
    }
}

}  // namespace engine
