/*
 * Turns the contact points of one step into one event per collider pair, plus a flat list of
 * points that the events index into. Gather drives it: ReadManifold filters the points, EventFor
 * finds or makes the pair's event, and the points are then grouped by event. The pairs found
 * replace the previous ones at the end, so the next Gather can tell Enter, Stay and Exit apart.
 * Pairs hold plain collider pointers, which Gather follows for Exit events.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/physics/BodyState.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/ContactMaterials.h"
#include "platform/physics/PhysicsActor.h"
#include "platform/physics/PhysicsDynamicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {
namespace {

// Bullet keeps points a little apart from the surface; closer than this counts as touching.
constexpr float kTouchSlop = 0.005f;

// Zero without a body or physics state. A kinematic body gives Bullet's current velocity, other
// bodies the stored one, because after the step their current velocity already includes the
// response to the contact.
glm::vec3 VelocityOf(const PhysicsActor& actor) {
    Rigidbody* body = actor.body();
    if (!body) return glm::vec3(0.0f);
    BodyState* state = body->physicsState();
    if (!state) return glm::vec3(0.0f);
    if (body->isKinematic()) return ToGlm(state->solid.object().getLinearVelocity());
    return ToGlm(state->preStepVelocity);
}

}  // namespace

std::size_t ContactTracker::EventFor(Collider& a, Collider& b, bool trigger) {
    const Key key{&a, &b};
    // The index is that of the event about to be appended; a known key leaves the map unchanged
    // and returns its old index. events_ and current_ grow together here, so one index fits both.
    auto [it, added] = currentIndex_.try_emplace(key, events_.size());
    if (added) {
        current_.push_back(Pair{key, trigger});
        ContactEvent e;
        e.trigger = trigger;
        e.colliderA = a.Handle();
        e.colliderB = b.Handle();
        const PhysicsActor* actorA = a.physicsState().actor;
        const PhysicsActor* actorB = b.physicsState().actor;
        if (actorA && actorA->body()) e.bodyA = actorA->body()->Handle();
        if (actorB && actorB->body()) e.bodyB = actorB->body()->Handle();
        if (actorA) e.velocityA = VelocityOf(*actorA);
        if (actorB) e.velocityB = VelocityOf(*actorB);
        events_.push_back(e);
    }
    return it->second;
}

// One manifold can feed several events, since points between compounds may belong to different
// members; each point therefore finds its own pair.
void ContactTracker::ReadManifold(const btPersistentManifold& manifold, bool predictive, float sweptRadius) {
    const PhysicsActor* actor0 = PhysicsActor::Of(manifold.getBody0());
    const PhysicsActor* actor1 = PhysicsActor::Of(manifold.getBody1());
    if (!actor0 || !actor1) return;
    const bool trigger = actor0->IsTrigger() || actor1->IsTrigger();
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& p = manifold.getContactPoint(i);
        // Negative distance is penetration. A point at 0.003 without impulse counts between
        // solids, but not for a trigger, which needs real overlap, nor for a predictive contact,
        // which counts only if the solver used it.
        const bool touching = trigger      ? p.getDistance() < 0
                              : predictive ? p.m_appliedImpulse > 0
                                           : p.getDistance() <= kTouchSlop || p.m_appliedImpulse > 0;
        if (!touching) continue;
        Collider* c0 = actor0->MemberAtChild(p.m_index0);
        Collider* c1 = actor1->MemberAtChild(p.m_index1);
        if (!c0 || !c1 || !ContactMaterials::LayersCollide(*c0, *c1)) continue;
        // A is the collider created first, so a pair keeps its key from step to step.
        const bool swap = c1->GetInstanceID() < c0->GetInstanceID();
        const std::size_t eventIndex = EventFor(swap ? *c1 : *c0, swap ? *c0 : *c1, trigger);
        // Taken after EventFor, which may grow events_ and move its elements.
        ContactEvent& e = events_[eventIndex];
        // Bullet's normal points from body 1 to body 0. It is negated when A is collider 1, so
        // normalA and the summed impulse always act towards A.
        const glm::vec3 normalTowards0 = ToGlm(p.m_normalWorldOnB);
        const glm::vec3 normalA = swap ? -normalTowards0 : normalTowards0;
        // On a predictive contact, point B is the centre of the swept sphere at impact. One radius
        // against the normal gives the surface: centre height 1, normal up and radius 0.5 give
        // height 0.5.
        const glm::vec3 position =
            predictive ? ToGlm(p.getPositionWorldOnB()) - normalTowards0 * sweptRadius
                       : 0.5f * (ToGlm(p.getPositionWorldOnA()) + ToGlm(p.getPositionWorldOnB()));
        e.impulseOnA += normalA * p.m_appliedImpulse;
        raw_.push_back({static_cast<std::uint32_t>(eventIndex),
                        ContactEvent::Point{position, normalA, p.getDistance()}});
    }
}

void ContactTracker::Gather(btDispatcher& dispatcher, const PhysicsDynamicsWorld& world) {
    events_.clear();
    points_.clear();
    raw_.clear();
    current_.clear();
    currentIndex_.clear();
    predictiveRadius_.clear();
    for (const auto& contact : world.predictiveContacts())
        predictiveRadius_[contact.manifold] = contact.mover->getCcdSweptSphereRadius();

    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        const auto predictive = predictiveRadius_.find(manifold);
        ReadManifold(*manifold, predictive != predictiveRadius_.end(),
                     predictive != predictiveRadius_.end() ? predictive->second : 0.0f);
    }
    // Must run before Exit events are appended, while events_[i] still belongs to current_[i].
    for (std::size_t i = 0; i < current_.size(); ++i)
        events_[i].phase =
            previousIndex_.count(current_[i].key) ? ContactEvent::Phase::Stay : ContactEvent::Phase::Enter;
    // Exit events get no velocities, impulse or points. The trigger flag comes from the stored
    // pair, as there is no manifold left to ask.
    for (const Pair& pair : previous_) {
        if (currentIndex_.count(pair.key)) continue;
        ContactEvent e;
        e.phase = ContactEvent::Phase::Exit;
        e.trigger = pair.trigger;
        e.colliderA = pair.key.a->Handle();
        e.colliderB = pair.key.b->Handle();
        if (const PhysicsActor* actor = pair.key.a->physicsState().actor; actor && actor->body())
            e.bodyA = actor->body()->Handle();
        if (const PhysicsActor* actor = pair.key.b->physicsState().actor; actor && actor->body())
            e.bodyB = actor->body()->Handle();
        events_.push_back(e);
    }

    // Points grouped by event, in the order they were read.
    std::vector<std::uint32_t> counts(events_.size(), 0);
    // Counts of 2, 0 and 1 give firstPoint 0, 2 and 2, and three points in all.
    for (const auto& [event, point] : raw_) ++counts[event];
    std::uint32_t next = 0;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        events_[i].firstPoint = next;
        events_[i].pointCount = 0;
        next += counts[i];
    }
    points_.resize(next);
    // pointCount serves as the write position within the event's range and ends equal to its
    // count.
    for (const auto& [event, point] : raw_) {
        ContactEvent& e = events_[event];
        points_[e.firstPoint + e.pointCount++] = point;
    }

    // Swapping keeps the allocated memory of both sides; the old pairs now in current_ are cleared
    // by the next Gather.
    previous_.swap(current_);
    previousIndex_.swap(currentIndex_);
}

void ContactTracker::Forget(Collider& collider) {
    const auto involves = [&collider](const Pair& p) { return p.key.a == &collider || p.key.b == &collider; };
    const auto gone = std::remove_if(previous_.begin(), previous_.end(), involves);
    for (auto it = gone; it != previous_.end(); ++it) previousIndex_.erase(it->key);
    previous_.erase(gone, previous_.end());
}

// Pairs still touching after this come back as Enter, without an Exit before it. The scratch data
// left here is cleared by Gather.
void ContactTracker::Clear() {
    previous_.clear();
    previousIndex_.clear();
    current_.clear();
    currentIndex_.clear();
    events_.clear();
    points_.clear();
}

}  // namespace engine
