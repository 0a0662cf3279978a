/*
 * Holds a body's settings and carries them to a Bullet rigid body kept in a lazily created
 * BodyState. Setters store the value first, then push it through ApplySettings, which does nothing
 * while the body is not registered with the PhysicsWorld. Velocities and move targets create the
 * state on demand, so they can be given earlier, whereas forces and torques are dropped outside
 * the world. Pose reads choose between the transform, a pending move target and Bullet.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace engine {

RS_DEFINE(Rigidbody, "engine") {
    type.Field("mass", &Rigidbody::mass_)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode_)
        .Field("constraints", &Rigidbody::constraints_)
        .Method("WakeUp", &Rigidbody::WakeUp)
        .Method("Sleep", &Rigidbody::Sleep);
}

namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Rigidbody::Rigidbody() = default;

// This body runs before state_ is released, so the BodyState still exists while the world
// unregisters it.
Rigidbody::~Rigidbody() {
    if (state_ && state_->registered)
        if (PhysicsWorld* world = PhysicsWorld::Existing()) world->UnregisterBody(*this);
}

BodyState& Rigidbody::State() {
    if (!state_) state_ = std::make_unique<BodyState>(*this);
    return *state_;
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RegisterBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->UnregisterBody(*this);
}

bool Rigidbody::IsInWorld() const {
    return state_ && state_->registered;
}

void Rigidbody::ApplySettings() {
    if (!IsInWorld()) return;
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->BodySettingsChanged(*this);
}

void Rigidbody::SetMass(float mass) {
    // Written as !(mass > 0) so that NaN, for which the comparison is false, is refused along with
    // zero and negatives; isfinite then catches infinity.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Warning("Rigidbody on '{}': mass must be a positive number, {} was refused",
                     GetSceneObject().Name(), mass);
        return;
    }
    mass_ = mass;
    ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    ApplySettings();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplySettings();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    ApplySettings();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    collisionDetectionMode_ = mode;
    ApplySettings();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    // Drops bits outside the six freeze flags: 255 & 126 leaves 126, FreezeAll.
    constraints_ = constraints & RigidbodyConstraints::FreezeAll;
    ApplySettings();
}

glm::vec3 Rigidbody::velocity() const {
    return state_ ? ToGlm(state_->solid.object().getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!Finite(velocity)) return;
    btRigidBody& o = State().solid.object();
    if (isKinematic_) return;
    // Bullet stores a velocity as given, so the linear factor is applied here: with factor (1, 0,
    // 1), (2, 5, 3) becomes (2, 0, 3).
    o.setLinearVelocity(ToBullet(velocity) * o.getLinearFactor());
    // Zero does not wake the body, so clearing the velocity of a sleeping one leaves it asleep.
    if (velocity != glm::vec3(0.0f)) o.activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return state_ ? ToGlm(state_->solid.object().getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (!Finite(angularVelocity)) return;
    btRigidBody& o = State().solid.object();
    if (isKinematic_) return;
    o.setAngularVelocity(ToBullet(angularVelocity) * o.getAngularFactor());
    if (angularVelocity != glm::vec3(0.0f)) o.activate(true);
}

// Outside the world the transform answers, even if a move target is pending. Inside it the target
// wins over Bullet's pose, so a caller reads back the position it just asked for.
glm::vec3 Rigidbody::position() const {
    if (!IsInWorld()) return GetTransform().position();
    if (state_->movePosition) return *state_->movePosition;
    if (!state_->solid.world) return GetTransform().position();  // not in Bullet yet, or kept out
    return ToGlm(state_->solid.object().getWorldTransform().getOrigin());
}

glm::quat Rigidbody::rotation() const {
    if (!IsInWorld()) return GetTransform().rotation();
    if (state_->moveRotation) return *state_->moveRotation;
    if (!state_->solid.world) return GetTransform().rotation();
    return ToGlm(state_->solid.object().getWorldTransform().getRotation());
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (Finite(position)) State().movePosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    const float length = glm::length(rotation);
    // Scales the quaternion to unit length, so one of length 2 is halved; a near-zero one is
    // ignored, as dividing by its length would give no meaningful rotation.
    if (std::isfinite(length) && length > 1e-6f) State().moveRotation = rotation / length;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!IsInWorld() || isKinematic_ || !Finite(force)) return;
    btRigidBody& o = state_->solid.object();
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            o.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides force by mass during the step, so multiplying first cancels that:
            // mass 4 and acceleration 3 give force 12, and 12 / 4 = 3.
            o.applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            o.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            o.setLinearVelocity(o.getLinearVelocity() + f * o.getLinearFactor());
            break;
    }
    o.activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!IsInWorld() || isKinematic_ || !Finite(torque)) return;
    btRigidBody& o = state_->solid.object();
    const btVector3 t = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            o.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // The rotational counterpart of force times mass: Bullet keeps the inverse world
            // inertia, and inverting it gives the tensor that turns an angular acceleration into a
            // torque.
            o.applyTorque(o.getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            o.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            o.setAngularVelocity(o.getAngularVelocity() + t * o.getAngularFactor());
            break;
    }
    o.activate(true);
}

void Rigidbody::Sleep() {
    if (!state_ || isKinematic_) return;
    btRigidBody& o = state_->solid.object();
    // Both velocities are cleared so that the body does not resume its old motion when it is
    // activated again.
    o.setLinearVelocity(btVector3(0, 0, 0));
    o.setAngularVelocity(btVector3(0, 0, 0));
    o.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (state_ && !isKinematic_) state_->solid.object().activate(true);
}

bool Rigidbody::IsSleeping() const {
    // Only ISLAND_SLEEPING counts; a body still waiting to be deactivated reports awake, as does a
    // kinematic one or one without a BodyState.
    return state_ && !isKinematic_ && state_->solid.object().getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
