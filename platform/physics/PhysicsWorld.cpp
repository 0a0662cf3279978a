// The physics world's lifetime (the Bullet objects it owns, joining and leaving the
// application), its settings (gravity, layer rules) and the fixed step that runs the other
// parts in order: push (PhysicsWorldSync.cpp), Bullet step, write back, contacts.
#include "platform/physics/PhysicsWorld.h"

#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/BroadphaseFilter.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderCompoundAlgorithm.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/CollisionMessenger.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/NarrowphaseCallbacks.h"
#include "platform/physics/PhysicsActor.h"
#include "platform/physics/PhysicsBroadphase.h"
#include "platform/physics/PhysicsDynamicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <chrono>

namespace engine {
namespace {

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
        static thread_local bool reported = false;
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
      broadphase_(MakePhysicsBroadphase()),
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

}  // namespace engine
