/*
 * Samples the offset keys at the eased progress and writes start value plus offset to the chosen
 * transform channel.
 */
#include "platform/tween/OffsetPathDriver.h"

#include "platform/tween/OffsetPaths.h"

#include <cmath>

namespace engine {

OffsetPathDriver::OffsetPathDriver(Transform& transform, TransformChannel channel,
                                   std::vector<glm::vec3> keys, bool snapping)
    : transform_(&transform), channel_(channel), keys_(std::move(keys)), snapping_(snapping) {}

// The relative flag is ignored, since the keys are offsets already.
void OffsetPathDriver::Start(Object*, bool) {
    if (Transform* t = transform_.Get()) start_ = TransformChannels::Read(*t, channel_);
}

void OffsetPathDriver::Apply(Object*, const TweenFrame& frame) {
    Transform* t = transform_.Get();
    if (!t) return;
    // Adding to the stored start, not the current value, keeps offsets from piling up between
    // frames.
    glm::vec3 value = start_ + OffsetPaths::Sample(keys_, frame.eased);
    if (snapping_) value = glm::vec3(std::round(value.x), std::round(value.y), std::round(value.z));
    TransformChannels::Write(*t, channel_, value);
}

}  // namespace engine
