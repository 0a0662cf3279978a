/*
 * Maps a channel to the matching getter or setter of a transform, so a driver can store the
 * channel as plain data and run the same code for each of these vectors.
 */
#include "platform/tween/TransformChannels.h"

#include "platform/core/Transform.h"

namespace engine {

glm::vec3 TransformChannels::Read(const Transform& transform, TransformChannel channel) {
    switch (channel) {
        case TransformChannel::Position:
            return transform.position();
        case TransformChannel::LocalPosition:
            return transform.localPosition();
        case TransformChannel::LocalScale:
            return transform.localScale();
    }
    // Reached only when the channel holds a value without a case; Write changes nothing then.
    return glm::vec3(0.0f);
}

void TransformChannels::Write(Transform& transform, TransformChannel channel, const glm::vec3& value) {
    switch (channel) {
        case TransformChannel::Position:
            transform.SetPosition(value);
            break;
        case TransformChannel::LocalPosition:
            transform.SetLocalPosition(value);
            break;
        case TransformChannel::LocalScale:
            transform.SetLocalScale(value);
            break;
    }
}

}  // namespace engine
