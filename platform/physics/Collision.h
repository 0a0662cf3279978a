#pragma once
// What OnCollisionEnter/Stay/Exit receive: the collider that was struck on the other side, its
// body, its object's transform, tag and layer, the contact points and the relative velocity.
//
// The "other" side is the collider itself, not the body it belongs to: a ball striking one
// brick of a ring (one kinematic body, many child colliders) sees that brick's transform, tag
// and layer, and rigidbody() names the ring's body.

#include "platform/core/Ref.h"
#include "platform/physics/ContactPoint.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct Collision {
    /// The collider on the other side, or nullptr once it is destroyed.
    Collider* collider() const;
    /// The body the other collider belongs to (nullptr for a static collider).
    Rigidbody* rigidbody() const;
    /// Transform of the other collider's object.
    Transform* transform() const;
    SceneObject* gameObject() const;
    /// Tag of the other collider's object ("" once it is destroyed).
    std::string tag() const;
    bool CompareTag(const std::string& tag) const;
    /// Layer of the other collider's object (-1 once it is destroyed).
    int layer() const;

    /// Contact points; empty on exit.
    const std::vector<ContactPoint>& contacts() const { return contactPoints; }
    int contactCount() const { return static_cast<int>(contactPoints.size()); }
    /// The contact at `index`; a point at the origin when out of range.
    const ContactPoint& GetContact(int index) const;
    /// Velocity of the other side relative to the receiver, taken before the step that made the contact.
    glm::vec3 relativeVelocity() const { return relativeVelocityValue; }
    /// Total impulse the solver applied to the receiver at this contact during the step.
    glm::vec3 impulse() const { return impulseValue; }

    Ref<Collider> otherCollider;
    Ref<Rigidbody> otherBody;
    std::vector<ContactPoint> contactPoints;
    glm::vec3 relativeVelocityValue{0.0f};
    glm::vec3 impulseValue{0.0f};
};

}  // namespace engine
