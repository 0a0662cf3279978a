// Keeping Bullet and the transforms in step: before each step (and each cast) moved bodies,
// static colliders and colliders within a body are pushed to the simulation, and colliders that
// left their body are sent to attach again; after the step, dynamic bodies' poses are written
// back to their transforms.
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/PhysicsActor.h"
#include "platform/physics/PhysicsDynamicsWorld.h"
#include "platform/physics/PhysicsWorldPoses.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

bool NearlyEqual(const btTransform& a, const btTransform& b) {
    constexpr btScalar kEpsilon = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kEpsilon * kEpsilon) return false;
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::abs(std::abs(qa.dot(qb)) - 1) < kEpsilon;
}

}  // namespace

// --- Push -----------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    PushTransforms();
}

void PhysicsWorld::PushTransforms() {
    Flush();
    reattach_.clear();
    // Layers change seldom; the bodies' members are looked at only after a change somewhere.
    const std::uint64_t layerChanges = SceneObject::LayerChanges();
    const bool pollLayers = layerChanges != polledLayerChanges_;
    polledLayerChanges_ = layerChanges;
    for (Rigidbody* body : bodies_)
        if (body) PushBody(*body, pollLayers);
    for (PhysicsActor* actor : statics_) PushStatic(*actor, false);
    if (!reattach_.empty()) {
        for (Collider* c : reattach_) {
            DetachFromActor(*c);
            MarkPending(*c);
        }
        reattach_.clear();
        Flush();
    }
}

void PhysicsWorld::PushStatic(PhysicsActor& actor, bool force) {
    Collider& collider = *actor.owner();
    ColliderState& s = collider.physicsState();
    if (collider.GetSceneObject().layer() != s.layer) PollLayers(actor);
    const Transform& t = collider.GetTransform();
    if (!force && t.changeStamp() == s.checkedStamp) return;
    s.checkedStamp = t.changeStamp();
    if (NearestBody(collider.GetSceneObject())) {  // moved under a body
        reattach_.push_back(&collider);
        return;
    }
    EnsureShape(collider);
    const btTransform pose = StaticPose(collider);
    actor.object().setWorldTransform(pose);
    actor.object().setInterpolationWorldTransform(pose);
    if (actor.world) world_->UpdateBounds(actor);
}

void PhysicsWorld::PushBody(Rigidbody& body, bool pollLayers) {
    BodyState& s = *body.physicsState();
    const Transform& t = body.GetTransform();
    btRigidBody& o = s.solid.object();
    const bool hasTarget = s.movePosition || s.moveRotation;
    if (!s.solid.world) {
        // Kept out of the simulation (KeptOut) until a move target brings it in, from where its
        // transform is now.
        if (!hasTarget) return;
        InsertActor(s.solid);
        o.setInterpolationWorldTransform(PoseOf(t));
    }
    const bool moved = t.changeStamp() != s.syncedStamp;

    if (moved || hasTarget) {
        btTransform pose = moved ? PoseOf(t) : o.getWorldTransform();
        if (s.movePosition) pose.setOrigin(ToBullet(*s.movePosition));
        if (s.moveRotation) pose.setRotation(ToBullet(*s.moveRotation));
        o.setWorldTransform(pose);
        if (body.isKinematic()) {
            // A transform move is a teleport; only MovePosition/MoveRotation carry velocity.
            if (!hasTarget) o.setInterpolationWorldTransform(pose);
        } else {
            o.setInterpolationWorldTransform(pose);
            o.activate(true);
            s.movePosition.reset();
            s.moveRotation.reset();
        }
        if (s.solid.world) world_->UpdateBounds(s.solid);
    }
    bool frameScaleChanged = false;
    if (moved) {
        const glm::vec3 scale = t.lossyScale();
        frameScaleChanged = scale != s.frameScale;
        s.frameScale = scale;
        s.syncedStamp = t.changeStamp();
    }

    const bool reshaped = SyncMembers(s.solid, t, s.frameScale, frameScaleChanged);
    SyncMembers(s.trigger, t, s.frameScale, frameScaleChanged);
    if (reshaped && !s.solid.structureDirty()) {
        UpdateMassAndSweep(body);
        if (s.solid.world) world_->UpdateBounds(s.solid);
    }
    if (s.trigger.world) {
        s.trigger.object().setWorldTransform(o.getWorldTransform());
        world_->UpdateBounds(s.trigger);
    }
    if (pollLayers) {
        PollLayers(s.solid);
        PollLayers(s.trigger);
    }
    s.preStepVelocity = o.getLinearVelocity();
    if (s.solid.structureDirty() || s.trigger.structureDirty()) dirty_ = true;
}

bool PhysicsWorld::SyncMembers(PhysicsActor& actor, const Transform& frame, const glm::vec3& frameScale,
                               bool frameScaleChanged) {
    const SceneObject& frameObject = actor.body()->GetSceneObject();
    bool reshaped = false;
    // Members' transforms hang off the body's transform, so poses are taken relative to it
    // (not to a MovePosition target); read once, and only when a member needs it.
    bool frameRead = false;
    glm::vec3 framePosition(0.0f);
    glm::quat frameRotation(1.0f, 0.0f, 0.0f, 0.0f);
    for (Collider* c : actor.members()) {
        ColliderState& s = c->physicsState();
        const Transform& t = c->GetTransform();
        // On the body's object or right below it, and not moved itself since its key was taken:
        // the key still holds (see below) without reading where the body's move left it.
        if (s.keyValid && !frameScaleChanged && t.ownChangeStamp() == s.keyOwnStamp &&
            s.keyFrameScale == frameScale)
            continue;
        if (t.changeStamp() == s.checkedStamp && !frameScaleChanged) continue;
        s.checkedStamp = t.changeStamp();
        // Most colliders sit on the body's object or right below it: their pose in the body
        // depends only on local values, which a turning ring does not change. Such a collider
        // is still the body's (a body added on its own object takes it over at once).
        const SceneObject& object = c->GetSceneObject();
        const bool onFrame = &object == &frameObject;
        const bool belowFrame = object.parentObject() == &frameObject;
        if ((onFrame || belowFrame) && s.keyValid && s.keyFrameScale == frameScale &&
            (onFrame || (s.keyPosition == t.localPosition() && s.keyRotation == t.localRotation() &&
                         s.keyScale == t.localScale())))
            continue;
        if (!StillAttachedCorrectly(*c)) {
            reattach_.push_back(c);
            continue;
        }
        s.keyValid = onFrame || belowFrame;
        s.keyOwnStamp = t.ownChangeStamp();
        s.keyFrameScale = frameScale;
        s.keyPosition = t.localPosition();
        s.keyRotation = t.localRotation();
        s.keyScale = t.localScale();

        const glm::vec3 scale = glm::abs(t.lossyScale());
        if (scale != s.shapeScale) {
            EnsureShape(*c);
            reshaped = true;
        }
        if (!frameRead) {
            framePosition = frame.position();
            frameRotation = frame.rotation();
            frameRead = true;
        }
        const btTransform pose = MemberPose(*c, framePosition, frameRotation);
        if (!NearlyEqual(pose, s.localPose)) {
            if (!actor.SetMemberPose(*c, pose)) actor.MarkStructureDirty();
            reshaped = true;
        }
    }
    return reshaped;
}

void PhysicsWorld::PollLayers(PhysicsActor& actor) {
    bool changed = false;
    for (Collider* c : actor.members()) {
        if (c->GetSceneObject().layer() == c->physicsState().layer) continue;
        RefreshColliderLayer(*c);
        changed = true;
    }
    if (!changed) return;
    actor.RefreshFilter();
    ReinsertActor(actor);  // contacts made under the old layers go
}

bool PhysicsWorld::StillAttachedCorrectly(const Collider& collider) const {
    const PhysicsActor* actor = collider.physicsState().actor;
    if (!actor) return false;
    if (!actor->body()) return NearestBody(collider.GetSceneObject()) == nullptr;
    const SceneObject* bodyObject = &actor->body()->GetSceneObject();
    for (const SceneObject* o = &collider.GetSceneObject(); o; o = o->parentObject()) {
        if (o == bodyObject) return true;
        if (bodyByObject_.count(o)) return false;  // a nearer body
    }
    return false;  // moved out from under its body
}

// --- Write back -----------------------------------------------------------------------------

void PhysicsWorld::WriteBack() {
    for (Rigidbody* body : bodies_) {
        if (!body) continue;
        BodyState& s = *body->physicsState();
        if (!s.solid.world) continue;  // kept out: its transform leads
        const btRigidBody& o = s.solid.object();
        Transform& t = body->GetTransform();
        s.wroteBack = false;
        if (body->isKinematic()) {
            if (!s.movePosition && !s.moveRotation) continue;
            s.movePosition.reset();
            s.moveRotation.reset();
        } else if (!o.isActive()) {
            continue;
        }
        const btTransform& pose = o.getWorldTransform();
        t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        s.wroteBack = true;
    }
    // Stamps last: a parent's write-back moves its children's transforms too. Colliders on the
    // body's own object moved with it and need no second look at the next push.
    for (Rigidbody* body : bodies_) {
        if (!body) continue;
        BodyState& s = *body->physicsState();
        if (!s.solid.world) continue;  // the push looks again when it goes in
        // A kinematic body that a dynamic parent carried still has its old pose in Bullet: the
        // next push places it.
        if (body->isKinematic() && !s.wroteBack) continue;
        const std::uint64_t stamp = body->GetTransform().changeStamp();
        if (stamp == s.syncedStamp) continue;
        for (Collider* c : s.solid.members())
            if (&c->GetSceneObject() == &body->GetSceneObject()) c->physicsState().checkedStamp = stamp;
        s.syncedStamp = stamp;
    }
}

}  // namespace engine
