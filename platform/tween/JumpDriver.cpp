/*
 * Blends in a straight line from the position read at the start to the end point, then adds the
 * arc height to y, in local or world space. Nothing is read or written once the transform
 * reference is empty.
 */
#include "platform/tween/JumpDriver.h"

#include <algorithm>
#include <cmath>

namespace engine {

JumpDriver::JumpDriver(Transform& transform, bool local, const glm::vec3& end, float power, int jumps,
                       bool snapping)
    : transform_(&transform),
      local_(local),
      givenEnd_(end),
      power_(power),
      jumps_(std::max(1, jumps)),
      snapping_(snapping) {}

void JumpDriver::Start(Object*, bool relative) {
    Transform* t = transform_.Get();
    if (!t) return;
    start_ = local_ ? t->localPosition() : t->position();
    end_ = relative ? start_ + givenEnd_ : givenEnd_;
}

void JumpDriver::Apply(Object*, const TweenFrame& frame) {
    Transform* t = transform_.Get();
    if (!t) return;
    glm::vec3 value = frame.Blend(start_, end_);
    // Each jump is a parabola over its share of the way: 0 at both feet, `power` at the top.
    const float along = std::clamp(frame.eased, 0.0f, 1.0f) * static_cast<float>(jumps_);
    // The fraction within the current jump. With 2 jumps and power 3, eased 0.25 gives along 0.5,
    // so y rises by 3 * 4 * 0.25 = 3.
    const float f = along - std::floor(along);
    value.y += power_ * 4.0f * f * (1.0f - f);
    // Rounding comes last, so the arc height snaps too.
    if (snapping_) value = glm::vec3(std::round(value.x), std::round(value.y), std::round(value.z));
    if (local_) {
        t->SetLocalPosition(value);
    } else {
        t->SetPosition(value);
    }
}

}  // namespace engine
