// Components joining and leaving the physics world: bodies and colliders registering from
// OnEnable/OnDisable and their setters, pending colliders attached to their body's actor (or to
// a static actor of their own) at the next flush, and actors put into and out of Bullet.
#include "platform/physics/PhysicsWorld.h"

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsActor.h"
#include "platform/physics/PhysicsDynamicsWorld.h"
#include "platform/physics/PhysicsWorldPoses.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

// --- Registration ---------------------------------------------------------------------------

void PhysicsWorld::RegisterBody(Rigidbody& body) {
    BodyState& s = body.State();
    if (s.registered) return;
    const SceneObject& object = body.GetSceneObject();
    if (auto it = bodyByObject_.find(&object); it != bodyByObject_.end() && it->second != &body) {
        Log::Warning("'{}' already has a Rigidbody; the second one takes no part in the simulation",
                     object.Name());
        return;
    }
    s.registered = true;
    s.slot = static_cast<int>(bodies_.size());
    bodies_.push_back(&body);
    bodyByObject_[&object] = &body;

    const Transform& t = body.GetTransform();
    const btTransform pose = PoseOf(t);
    for (PhysicsActor* actor : {&s.solid, &s.trigger}) {
        actor->object().setWorldTransform(pose);
        actor->object().setInterpolationWorldTransform(pose);
    }
    s.syncedStamp = t.changeStamp();
    s.frameScale = t.lossyScale();
    s.movePosition.reset();
    s.moveRotation.reset();
    ApplyBodySettings(body);
    // It enters the simulation at the next flush, with its colliders: putting it in now and
    // again with its shape would pay Bullet's removal, which walks every pair of the world.
    s.solid.MarkStructureDirty();

    // Colliders below that belonged to a body further up, or were static, now join this one.
    for (Collider* c : body.GetSceneObject().GetComponentsInChildren<Collider>()) {
        ColliderState& cs = c->physicsState();
        if (!cs.registered || NearestBody(c->GetSceneObject()) != &body) continue;
        DetachFromActor(*c);
        MarkPending(*c);
    }
    dirty_ = true;
}

void PhysicsWorld::UnregisterBody(Rigidbody& body) {
    BodyState* s = body.physicsState();
    if (!s || !s->registered) return;
    RemoveActorObject(s->solid);
    RemoveActorObject(s->trigger);
    // The body's colliders join whatever is above it (or become static) at the next push;
    // those that are being disabled too leave before that.
    for (PhysicsActor* actor : {&s->solid, &s->trigger}) {
        const std::vector<Collider*> members = actor->members();
        for (Collider* c : members) {
            actor->ReleaseMember(*c);  // out of the simulation already: the shape can stay with it
            if (c->physicsState().registered) MarkPending(*c);
        }
        actor->RebuildShape();
        actor->RefreshFilter();
    }
    btRigidBody& object = s->solid.object();
    object.setLinearVelocity(btVector3(0, 0, 0));
    object.setAngularVelocity(btVector3(0, 0, 0));
    object.clearForces();
    bodies_[static_cast<std::size_t>(s->slot)] = nullptr;
    s->slot = -1;
    s->registered = false;
    s->movePosition.reset();
    s->moveRotation.reset();
    if (auto it = bodyByObject_.find(&body.GetSceneObject());
        it != bodyByObject_.end() && it->second == &body)
        bodyByObject_.erase(it);
    dirty_ = true;
}

void PhysicsWorld::RegisterCollider(Collider& collider) {
    ColliderState& s = collider.physicsState();
    if (s.registered) return;
    s.registered = true;
    MarkPending(collider);
}

void PhysicsWorld::UnregisterCollider(Collider& collider) {
    ColliderState& s = collider.physicsState();
    if (!s.registered) return;
    s.registered = false;
    if (s.pending) {
        pending_.erase(std::remove(pending_.begin(), pending_.end(), &collider), pending_.end());
        s.pending = false;
    }
    DetachFromActor(collider);
    contacts_->Forget(collider);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    ColliderState& s = collider.physicsState();
    if (!s.registered) return;
    DetachFromActor(collider);
    s.shape.reset();  // the size may have changed: built again on joining
    MarkPending(collider);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& body) {
    BodyState* s = body.physicsState();
    if (!s || !s->registered) return;
    const bool wasKinematic = s->solid.object().isKinematicObject();
    ApplyBodySettings(body);
    if (wasKinematic == body.isKinematic()) return;
    if (!s->solid.world || KeptOut(body)) {
        dirty_ = true;  // it goes into the simulation or out of it at the next flush
        return;
    }
    // The broadphase judged the old kind of body: let it judge again.
    ReinsertActor(s->solid);
    if (!s->trigger.members().empty()) ReinsertActor(s->trigger);
}

bool PhysicsWorld::KeptOut(const Rigidbody& body) {
    const BodyState& s = *body.physicsState();
    return body.isKinematic() && s.solid.members().empty() && s.trigger.members().empty() &&
           !s.movePosition && !s.moveRotation;
}

void PhysicsWorld::MarkPending(Collider& collider) {
    ColliderState& s = collider.physicsState();
    if (!s.pending) {
        s.pending = true;
        pending_.push_back(&collider);
    }
    dirty_ = true;
}

void PhysicsWorld::DetachFromActor(Collider& collider) {
    ColliderState& s = collider.physicsState();
    PhysicsActor* actor = s.actor;
    if (!actor) return;
    if (actor == s.staticActor.get()) {
        RemoveActorObject(*actor);
        statics_.erase(std::remove(statics_.begin(), statics_.end(), actor), statics_.end());
        actor->ReleaseMember(collider);  // its object is out of the simulation: the shape can be kept
        s.staticActor.reset();
    } else {
        actor->RemoveMember(collider);
        dirty_ = true;
    }
}

void PhysicsWorld::RemoveActorObject(PhysicsActor& actor) {
    if (!actor.world) return;
    world_->removeRigidBody(&actor.object());
    actor.world = nullptr;
    actor.freshBoundsPass = 0;
}

void PhysicsWorld::InsertActor(PhysicsActor& actor) {
    if (actor.world) return;
    world_->addRigidBody(&actor.object(), static_cast<int>(actor.group()), static_cast<int>(actor.mask()));
    actor.world = this;
    actor.freshBoundsPass = 0;  // entering, Bullet sets bounds without the contact margin
}

void PhysicsWorld::ReinsertActor(PhysicsActor& actor) {
    if (!actor.world) return;
    RemoveActorObject(actor);
    InsertActor(actor);
}

// --- Attaching colliders --------------------------------------------------------------------

Rigidbody* PhysicsWorld::NearestBody(const SceneObject& object) const {
    for (const SceneObject* o = &object; o; o = o->parentObject())
        if (auto it = bodyByObject_.find(o); it != bodyByObject_.end()) return it->second;
    return nullptr;
}

void PhysicsWorld::RefreshColliderLayer(Collider& collider) {
    ColliderState& s = collider.physicsState();
    s.layer = collider.GetSceneObject().layer();
    s.layerBit = 1u << s.layer;
    s.collideMask = layers_.CollisionMask(s.layer);
}

void PhysicsWorld::EnsureShape(Collider& collider) {
    ColliderState& s = collider.physicsState();
    const glm::vec3 scale = glm::abs(collider.GetTransform().lossyScale());
    if (s.shape && s.shapeScale == scale) return;
    std::unique_ptr<btCollisionShape> shape = collider.BuildShape(scale);
    shape->setUserPointer(&collider);
    s.shapeScale = scale;
    if (s.actor)
        s.actor->SwapMemberShape(collider, std::move(shape));
    else
        s.shape = std::move(shape);
}

void PhysicsWorld::AttachPending(Collider& collider) {
    ColliderState& s = collider.physicsState();
    RefreshColliderLayer(collider);
    EnsureShape(collider);
    const Transform& t = collider.GetTransform();
    s.checkedStamp = t.changeStamp();
    s.keyValid = false;
    if (Rigidbody* body = NearestBody(collider.GetSceneObject())) {
        BodyState& bs = *body->physicsState();
        const Transform& frame = body->GetTransform();
        s.localPose = MemberPose(collider, frame.position(), frame.rotation());
        (collider.isTrigger() ? bs.trigger : bs.solid).AddMember(collider);
        return;
    }
    s.staticActor = std::make_unique<PhysicsActor>(PhysicsActor::Role::Static, nullptr, &collider);
    PhysicsActor& actor = *s.staticActor;
    actor.AddMember(collider);
    actor.RebuildShape();
    actor.RefreshFilter();
    btRigidBody& object = actor.object();
    if (collider.isTrigger())
        object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    const btTransform pose = StaticPose(collider);
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    statics_.push_back(&actor);
    InsertActor(actor);
}

void PhysicsWorld::RebuildActor(PhysicsActor& actor) {
    actor.RebuildShape();
    actor.RefreshFilter();
    if (actor.role() == PhysicsActor::Role::Solid) {
        UpdateMassAndSweep(*actor.body());
        if (KeptOut(*actor.body()))
            RemoveActorObject(actor);
        else if (actor.world)
            ReinsertActor(actor);
        else
            InsertActor(actor);
    } else if (actor.members().empty()) {
        RemoveActorObject(actor);
    } else {
        actor.object().setWorldTransform(actor.body()->physicsState()->solid.object().getWorldTransform());
        if (actor.world)
            ReinsertActor(actor);
        else
            InsertActor(actor);
    }
}

void PhysicsWorld::Flush() {
    if (!dirty_) return;
    dirty_ = false;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
    for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->physicsState()->slot = static_cast<int>(i);

    std::vector<Collider*> batch;
    batch.swap(pending_);
    for (Collider* c : batch) {
        c->physicsState().pending = false;
        if (c->physicsState().registered) AttachPending(*c);
    }
    for (Rigidbody* body : bodies_) {
        BodyState& s = *body->physicsState();
        // Also a body that should now come into the simulation or leave it (see KeptOut).
        if (s.solid.structureDirty() || (s.solid.world != nullptr) == KeptOut(*body)) RebuildActor(s.solid);
        if (s.trigger.structureDirty()) RebuildActor(s.trigger);
    }
}

}  // namespace engine
