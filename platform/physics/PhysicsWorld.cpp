#include "platform/physics/PhysicsWorld.h"

#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/BroadphaseFilter.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderCompoundAlgorithm.h"
#include "platform/physics/ColliderRayCallback.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/CollisionMessenger.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/NarrowphaseCallbacks.h"
#include "platform/physics/PhysicsActor.h"
#include "platform/physics/PhysicsDynamicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

// Rays longer than this are cut: Bullet works in fractions of the ray.
constexpr float kMaxRayDistance = 1.0e5f;

btTransform PoseOf(const Transform& t) {
    return MakeBulletTransform(t.position(), t.rotation());
}

/// A collider's pose in the frame of its body.
btTransform MemberPose(const Collider& collider, const glm::vec3& framePosition,
                       const glm::quat& frameRotation) {
    const Transform& t = collider.GetTransform();
    const glm::quat inverse = glm::inverse(frameRotation);
    return MakeBulletTransform(inverse * (t.TransformPoint(collider.LocalCenter()) - framePosition),
                               inverse * t.rotation());
}

/// The world pose of a static collider's shape: its transform moved to the collider's centre.
btTransform StaticPose(const Collider& collider) {
    const Transform& t = collider.GetTransform();
    return MakeBulletTransform(t.TransformPoint(collider.LocalCenter()), t.rotation());
}

bool NearlyEqual(const btTransform& a, const btTransform& b) {
    constexpr btScalar kEpsilon = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kEpsilon * kEpsilon) return false;
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::abs(std::abs(qa.dot(qb)) - 1) < kEpsilon;
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

// --- Lifetime -------------------------------------------------------------------------------

PhysicsWorld* PhysicsWorld::Current() {
    if (!Application::HasCurrent()) return nullptr;
    PhysicsWorld* world = installed_;
    if (world && world->inUse_) return world;
    if (Application::Current().IsShutDown()) return nullptr;
    if (!world) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            Log::Error("Physics: no physics world is installed; colliders and bodies are not simulated");
        }
        return nullptr;
    }
    if (world->finished_) return nullptr;
    world->inUse_ = true;
    return world;
}

PhysicsWorld* PhysicsWorld::Existing() {
    if (!Application::HasCurrent() || !installed_ || !installed_->inUse_) return nullptr;
    return installed_;
}

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      filter_(std::make_unique<BroadphaseFilter>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      contacts_(std::make_unique<ContactTracker>()),
      messenger_(std::make_unique<CollisionMessenger>()) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // A body entering the world finds its pairs in the next broadphase pass (always before the
    // next contacts), not at once: pooled balls joining in a crowd cost a tree insert only.
    static_cast<btDbvtBroadphase&>(*broadphase_).m_deferedcollide = true;
    world_ = std::make_unique<PhysicsDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                    configuration_.get());
    world_->setGravity(ToBullet(gravity_));
    // Our continuous detection applies bounciness to predictive contacts itself (see
    // PhysicsDynamicsWorld); the flag is kept on for any Bullet path that still reads it.
    world_->setApplySpeculativeContactRestitution(true);
    // Sleeping and static objects keep their bounds; we update the ones we move.
    world_->setForceUpdateAllAabbs(false);
    world_->getDispatchInfo().m_useContinuous = true;
    ColliderCompoundAlgorithm::Register(*dispatcher_);
    NarrowphaseCallbacks::Install();
    if (installed_) Log::Warning("Physics: a second physics world replaces the installed one");
    installed_ = this;
}

PhysicsWorld::~PhysicsWorld() {
    ReleaseMembers();
    if (installed_ == this) installed_ = nullptr;
}

void PhysicsWorld::ReleaseMembers() {
    // Whatever is still registered leaves quietly; its components may outlive the world.
    for (Collider* c : pending_) {
        c->physicsState().pending = false;
        c->physicsState().registered = false;
    }
    for (Rigidbody* body : bodies_) {
        if (!body) continue;
        BodyState& s = *body->physicsState();
        for (PhysicsActor* actor : {&s.solid, &s.trigger}) {
            RemoveActorObject(*actor);
            for (Collider* c : actor->members()) c->physicsState().registered = false;
        }
        s.registered = false;
    }
    for (PhysicsActor* actor : statics_) {
        RemoveActorObject(*actor);
        actor->owner()->physicsState().registered = false;
    }
    pending_.clear();
    bodies_.clear();
    bodyByObject_.clear();
    statics_.clear();
    reattach_.clear();
    dirty_ = false;
}

void PhysicsWorld::Quit() {
    if (Application::HasCurrent()) Application::Current().RemoveSystem(this);
    ReleaseMembers();
    inUse_ = false;
    finished_ = true;
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
    return *world_;
}

int PhysicsWorld::CollisionObjectCount() const {
    return world_->getNumCollisionObjects();
}

// --- Settings -------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBullet(gravity));
    for (Rigidbody* body : bodies_)
        if (body && body->useGravity() && !body->isKinematic())
            body->physicsState()->solid.object().activate(true);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    layers_.SetIgnore(layerA, layerB, ignore);
    // Every actor with a collider on either layer is put in again, so that no contact made
    // under the old rule survives.
    auto refresh = [&](PhysicsActor& actor) {
        bool touched = false;
        for (Collider* c : actor.members()) {
            const int layer = c->physicsState().layer;
            if (layer == layerA || layer == layerB) touched = true;
            RefreshColliderLayer(*c);
        }
        actor.RefreshFilter();
        if (touched) ReinsertActor(actor);
    };
    for (Rigidbody* body : bodies_) {
        if (!body) continue;
        refresh(body->physicsState()->solid);
        refresh(body->physicsState()->trigger);
    }
    for (PhysicsActor* actor : statics_) refresh(*actor);
}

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
    // The broadphase judged the old kind of body: let it judge again.
    if (wasKinematic != body.isKinematic()) {
        ReinsertActor(s->solid);
        if (!s->trigger.members().empty()) ReinsertActor(s->trigger);
    }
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
}

void PhysicsWorld::InsertActor(PhysicsActor& actor) {
    if (actor.world) return;
    world_->addRigidBody(&actor.object(), static_cast<int>(actor.group()), static_cast<int>(actor.mask()));
    actor.world = this;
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
        if (actor.world)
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
        if (s.solid.structureDirty()) RebuildActor(s.solid);
        if (s.trigger.structureDirty()) RebuildActor(s.trigger);
    }
}

// --- Body settings --------------------------------------------------------------------------

void PhysicsWorld::ApplyBodySettings(Rigidbody& body) {
    BodyState& s = body.State();
    btRigidBody& o = s.solid.object();
    const int kindFlags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.isKinematic()) {
        o.setMassProps(0, btVector3(0, 0, 0));
        o.setCollisionFlags((o.getCollisionFlags() & ~kindFlags) | btCollisionObject::CF_KINEMATIC_OBJECT);
        o.setLinearVelocity(btVector3(0, 0, 0));
        o.setAngularVelocity(btVector3(0, 0, 0));
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        o.setCollisionFlags(o.getCollisionFlags() & ~kindFlags);
        if (o.getActivationState() == DISABLE_DEACTIVATION) o.forceActivationState(ACTIVE_TAG);
        o.activate(true);
    }
    o.setDamping(1.0f - std::exp(-std::max(body.drag(), 0.0f)),
                 1.0f - std::exp(-std::max(body.angularDrag(), 0.0f)));
    using C = RigidbodyConstraints;
    const C c = body.constraints();
    o.setLinearFactor(btVector3(HasAll(c, C::FreezePositionX) ? 0 : 1, HasAll(c, C::FreezePositionY) ? 0 : 1,
                                HasAll(c, C::FreezePositionZ) ? 0 : 1));
    o.setAngularFactor(btVector3(HasAll(c, C::FreezeRotationX) ? 0 : 1, HasAll(c, C::FreezeRotationY) ? 0 : 1,
                                 HasAll(c, C::FreezeRotationZ) ? 0 : 1));
    UpdateMassAndSweep(body);
}

void PhysicsWorld::UpdateMassAndSweep(Rigidbody& body) {
    BodyState& s = *body.physicsState();
    btRigidBody& o = s.solid.object();
    const std::vector<Collider*>& members = s.solid.members();
    if (!body.isKinematic()) {
        btVector3 inertia(1, 1, 1);
        if (!members.empty()) o.getCollisionShape()->calculateLocalInertia(body.mass(), inertia);
        o.setMassProps(body.mass(), inertia);
        o.updateInertiaTensor();
        o.setCollisionFlags(o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    }
    // Gravity is stored as a force, so it follows the mass.
    if (body.useGravity() && !body.isKinematic()) {
        o.setFlags(o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        o.setGravity(ToBullet(gravity_));
    } else {
        o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        o.setGravity(btVector3(0, 0, 0));
    }
    // Continuous detection sweeps a sphere as large as the smallest collider allows.
    s.solid.sweepMember = -1;
    float radius = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const float r = members[i]->InnerRadius(members[i]->physicsState().shapeScale);
        if (r > 0 && (s.solid.sweepMember < 0 || r < radius)) {
            radius = r;
            s.solid.sweepMember = static_cast<int>(i);
        }
    }
    if (body.collisionDetectionMode() != CollisionDetectionMode::Discrete && radius > 0) {
        o.setCcdMotionThreshold(0.5f * radius);
        o.setCcdSweptSphereRadius(radius);
    } else {
        o.setCcdMotionThreshold(0);
        o.setCcdSweptSphereRadius(0);
    }
}

// --- The fixed step -------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
    using Clock = std::chrono::steady_clock;
    if (!inUse_ || !(fixedDeltaTime > 0)) return;
    const auto start = Clock::now();
    PushTransforms();
    const auto pushed = Clock::now();
    world_->stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    const auto simulated = Clock::now();
    WriteBack();
    const auto written = Clock::now();
    contacts_->Gather(*dispatcher_, *world_);
    world_->ReleasePredictiveContacts();
    messenger_->Dispatch(*contacts_);
    const auto dispatched = Clock::now();
    timings_ = StepTimings{Seconds(pushed - start), Seconds(simulated - pushed), Seconds(written - simulated),
                           Seconds(dispatched - written)};
    totals_.pushSeconds += timings_.pushSeconds;
    totals_.simulateSeconds += timings_.simulateSeconds;
    totals_.writeBackSeconds += timings_.writeBackSeconds;
    totals_.contactSeconds += timings_.contactSeconds;
}

void PhysicsWorld::SyncTransforms() {
    PushTransforms();
}

void PhysicsWorld::PushTransforms() {
    Flush();
    reattach_.clear();
    for (Rigidbody* body : bodies_)
        if (body) PushBody(*body);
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
    if (actor.world) world_->updateSingleAabb(&actor.object());
}

void PhysicsWorld::PushBody(Rigidbody& body) {
    BodyState& s = *body.physicsState();
    const Transform& t = body.GetTransform();
    btRigidBody& o = s.solid.object();
    const bool moved = t.changeStamp() != s.syncedStamp;
    const bool hasTarget = s.movePosition || s.moveRotation;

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
        if (s.solid.world) world_->updateSingleAabb(&o);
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
        if (s.solid.world) world_->updateSingleAabb(&o);
    }
    if (s.trigger.world) {
        s.trigger.object().setWorldTransform(o.getWorldTransform());
        world_->updateSingleAabb(&s.trigger.object());
    }
    PollLayers(s.solid);
    PollLayers(s.trigger);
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
        if (t.changeStamp() == s.checkedStamp && !frameScaleChanged) continue;
        s.checkedStamp = t.changeStamp();
        if (!StillAttachedCorrectly(*c)) {
            reattach_.push_back(c);
            continue;
        }
        // Most colliders sit on the body's object or right below it: their pose in the body
        // depends only on local values, which a turning ring does not change.
        const SceneObject& object = c->GetSceneObject();
        const bool onFrame = &object == &frameObject;
        const bool belowFrame = object.parentObject() == &frameObject;
        if ((onFrame || belowFrame) && s.keyValid && s.keyFrameScale == frameScale &&
            (onFrame || (s.keyPosition == t.localPosition() && s.keyRotation == t.localRotation() &&
                         s.keyScale == t.localScale())))
            continue;
        s.keyValid = onFrame || belowFrame;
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

void PhysicsWorld::WriteBack() {
    for (Rigidbody* body : bodies_) {
        if (!body) continue;
        BodyState& s = *body->physicsState();
        const btRigidBody& o = s.solid.object();
        Transform& t = body->GetTransform();
        if (body->isKinematic()) {
            if (!s.movePosition && !s.moveRotation) continue;
            s.movePosition.reset();
            s.moveRotation.reset();
        } else if (!o.isActive()) {
            continue;
        }
        const btTransform& pose = o.getWorldTransform();
        t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    }
    // Stamps last: a parent's write-back moves its children's transforms too. Colliders on the
    // body's own object moved with it and need no second look at the next push.
    for (Rigidbody* body : bodies_) {
        if (!body) continue;
        BodyState& s = *body->physicsState();
        const std::uint64_t stamp = body->GetTransform().changeStamp();
        if (stamp == s.syncedStamp) continue;
        for (Collider* c : s.solid.members())
            if (&c->GetSceneObject() == &body->GetSceneObject()) c->physicsState().checkedStamp = stamp;
        s.syncedStamp = stamp;
    }
}

// --- Casts ----------------------------------------------------------------------------------

std::vector<RaycastHit> PhysicsWorld::Cast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, std::int32_t layerMask,
                                           QueryTriggerInteraction triggers, bool keepAll) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !(maxDistance > 0) || !Finite(origin) || !Finite(direction)) return hits;
    SyncTransforms();
    const glm::vec3 unit = direction / length;
    const float distance = std::min(maxDistance, kMaxRayDistance);
    const btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * distance);
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
    ColliderRayCallback callback(static_cast<std::uint32_t>(layerMask), hitTriggers, keepAll);
    world_->rayTest(from, to, callback);
    for (const ColliderRayCallback::Hit& h : callback.hits()) {
        RaycastHit hit;
        hit.distance = h.fraction * distance;
        hit.point = origin + unit * hit.distance;
        hit.normal = glm::normalize(ToGlm(h.normal));
        hit.hitCollider = Ref<Collider>(h.collider);
        hits.push_back(hit);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::int32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits = Cast(origin, direction, maxDistance, layerMask, triggers, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, std::int32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    return Cast(origin, direction, maxDistance, layerMask, triggers, true);
}

}  // namespace engine
