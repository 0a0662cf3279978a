#pragma once
// One point of a contact, as the receiving side sees it.

#include "platform/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {

class Collider;

struct ContactPoint {
    /// World position of the contact.
    glm::vec3 point{0.0f};
    /// Unit normal pointing away from the other collider, towards the receiver.
    glm::vec3 normal{0.0f};
    /// Distance between the surfaces; negative while they overlap.
    float separation = 0.0f;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

}  // namespace engine
