/*
 * Connects a collider to the physics world and to the actor whose shape holds it. Enabling
 * registers it and disabling unregisters it; later changes of trigger flag or shape go to the
 * world through ColliderChanged. The shared record is the ColliderState: its `registered`, `actor`
 * and `pending` values decide what each method here does.
 */
#include "platform/physics/Collider.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/PhysicsActor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletCollisionCommon.h>

namespace engine {

RS_DEFINE(Collider, "engine") {
    type.Field("isTrigger", &Collider::isTrigger_).Field("material", &Collider::material_);
}

// The state exists from construction on, so the other methods use state_ without a null check.
Collider::Collider() : state_(std::make_unique<ColliderState>()) {}

Collider::~Collider() {
    if (state_->registered)
        if (PhysicsWorld* world = PhysicsWorld::Existing()) world->UnregisterCollider(*this);
    // An actor other than our own static one outlives this object and must drop its pointer to us.
    // The static actor is owned by state_ and goes with it.
    if (state_->actor && state_->actor != state_->staticActor.get()) state_->actor->RemoveMember(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RegisterCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) {
        world->UnregisterCollider(*this);
    } else if (state_->actor && state_->actor != state_->staticActor.get()) {
        state_->actor->RemoveMember(*this);  // the world is gone; the body keeps no pointer to us
    }
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->ColliderChanged(*this);
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    // The world is not told: ContactMaterials reads material() each time it combines two surfaces.
    material_ = material;
}

void Collider::ShapeChanged() {
    if (PhysicsWorld* world = PhysicsWorld::Existing(); world && state_->registered) {
        world->ColliderChanged(*this);
    } else if (!state_->actor) {
        // The shape is dropped only while no actor is set, because an actor's shape may still hold
        // it.
        state_->shape.reset();
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    if (state_->actor) return state_->actor->body();
    // Of the bodies from our own object upwards, the first that is in the world wins: if the
    // parent's body is not in the world but the grandparent's is, the result is the grandparent's.
    if (!state_->pending) return nullptr;
    // Not joined yet: the body it is about to join.
    for (const SceneObject* o = &GetSceneObject(); o; o = o->parentObject())
        if (Rigidbody* body = o->GetComponent<Rigidbody>(); body && body->IsInWorld()) return body;
    return nullptr;
}

bool Collider::IsInWorld() const {
    return state_->registered;
}

}  // namespace engine
