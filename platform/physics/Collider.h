#pragma once
// Base of the collider shapes. A collider belongs to the nearest enabled Rigidbody on its own
// object or an ancestor, and becomes part of that body's shape; without one it is static and
// follows its transform. Colliders are Behaviours so that content and copies switch them with
// the usual "enabled" flag.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicMaterial.h"

#include <glm/glm.hpp>

#include <memory>

class btCollisionShape;

namespace engine {

class Rigidbody;
struct ColliderState;

class Collider : public Behaviour {
    RS_OBJECT(Collider, Behaviour)
public:
    Collider();
    ~Collider() override;

    /// A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and is passed through.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const PhysicMaterial& material() const { return material_; }
    void SetMaterial(const PhysicMaterial& material);

    /// The body this collider is part of, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// True while the collider takes part in the simulation (enabled on an active object).
    bool IsInWorld() const;
    /// Center of the shape in the collider's local space.
    virtual glm::vec3 LocalCenter() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// Engine-internal: what the physics world keeps for this collider.
    ColliderState& physicsState() const { return *state_; }

protected:
    /// Builds the Bullet shape, sizes multiplied by the absolute world scale `scale`.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const = 0;
    /// Radius of the largest sphere around the centre that fits inside the scaled shape.
    virtual float InnerRadius(const glm::vec3& scale) const = 0;
    /// Call after a change of size or centre.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class PhysicsActor;

    bool isTrigger_ = false;
    PhysicMaterial material_;
    std::unique_ptr<ColliderState> state_;
};

}  // namespace engine
