#pragma once
// Where a ray or line met a collider. A default-constructed hit names no collider.

#include "platform/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};
    /// Surface normal at the hit, facing the ray's start.
    glm::vec3 normal{0.0f};
    /// From the ray's start to the hit.
    float distance = 0.0f;

    /// The collider that was met (nullptr for an empty hit, or once it is destroyed).
    Collider* collider() const;
    /// The body the collider belongs to, or nullptr for a static collider.
    Rigidbody* rigidbody() const;
    /// Transform of the collider's own object.
    Transform* transform() const;

    Ref<Collider> hitCollider;
};

}  // namespace engine
