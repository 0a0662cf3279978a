#pragma once
// A simulated body. Every enabled collider on its object and below it (down to the next body)
// is part of its shape, so a ring carrying forty brick colliders is one body to the simulation.
//
// Dynamic bodies move by physics and write their pose back to the transform after every step.
// Kinematic bodies follow their transform, or MovePosition/MoveRotation, and push what they
// touch. The body frame is the transform's position and rotation; the centre of mass sits there.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/CollisionDetectionMode.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace engine {

struct BodyState;

class Rigidbody final : public Component {
    RS_OBJECT(Rigidbody, Component)
public:
    Rigidbody();
    ~Rigidbody() override;

    /// Kilograms; values that are not positive are refused with a warning.
    float mass() const { return mass_; }
    void SetMass(float mass);
    /// Linear damping per second (0 = none).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    /// World velocity, units per second (zero for kinematic bodies, which move by their transform).
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    /// World angular velocity, radians per second.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);

    /// Pose of the body as the simulation holds it.
    glm::vec3 position() const;
    glm::quat rotation() const;
    /// Moves the body to `position` during the next step: a kinematic body sweeps there and pushes
    /// what it meets; a dynamic body is placed there.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    /// Stops the body and lets it rest until something touches it or WakeUp is called.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    /// True while the body takes part in the simulation.
    bool IsInWorld() const;

    void OnEnable() override;
    void OnDisable() override;

    /// Engine-internal: what the physics world keeps for this body (nullptr before first use).
    BodyState* physicsState() const { return state_.get(); }

private:
    friend class PhysicsWorld;
    BodyState& State();
    /// Re-applies mass, flags, damping, factors and gravity to the simulation body.
    void ApplySettings();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    std::unique_ptr<BodyState> state_;
};

}  // namespace engine
