#pragma once
// The vector values of a transform that tweens drive, read and written by name.

#include <glm/vec3.hpp>

namespace engine {

class Transform;

enum class TransformChannel { Position, LocalPosition, LocalScale };

class TransformChannels {
public:
    static glm::vec3 Read(const Transform& transform, TransformChannel channel);
    static void Write(Transform& transform, TransformChannel channel, const glm::vec3& value);
};

}  // namespace engine
