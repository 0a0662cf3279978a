/*
 * Blends a position or scale between two vectors that Start fixes, so Start has to run before
 * Apply. Both do nothing when the transform reference yields null.
 */
#include "platform/tween/TransformValueDriver.h"

#include <cmath>

namespace engine {

// Bits above the third are dropped, so that 0b1111 still equals kAllAxes in Apply.
TransformValueDriver::TransformValueDriver(Transform& transform, TransformChannel channel,
                                           const glm::vec3& end, unsigned axes, bool snapping)
    : transform_(&transform),
      channel_(channel),
      givenEnd_(end),
      axes_(axes & kAllAxes),
      snapping_(snapping) {}

void TransformValueDriver::Start(Object*, bool relative) {
    Transform* t = transform_.Get();
    if (!t) return;
    start_ = TransformChannels::Read(*t, channel_);
    end_ = relative ? start_ + givenEnd_ : givenEnd_;
}

void TransformValueDriver::Apply(Object*, const TweenFrame& frame) {
    Transform* t = transform_.Get();
    if (!t) return;
    glm::vec3 value = frame.Blend(start_, end_);
    if (snapping_) value = glm::vec3(std::round(value.x), std::round(value.y), std::round(value.z));
    if (axes_ != kAllAxes) {
        // The other axes are read afresh on each step, so another tween may drive them meanwhile.
        // With axes 0b010 only y is replaced.
        glm::vec3 current = TransformChannels::Read(*t, channel_);
        for (int axis = 0; axis < 3; ++axis)
            if (axes_ & (1u << axis)) current[axis] = value[axis];
        value = current;
    }
    TransformChannels::Write(*t, channel_, value);
}

}  // namespace engine
