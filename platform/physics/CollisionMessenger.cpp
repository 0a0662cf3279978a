/*
 * Turns the tracker's contact events into calls on behaviours. Each event is delivered twice, once
 * from each side, with velocities, impulse and normals turned to suit the receiver. Since a
 * callback may destroy objects, handles are kept between calls and resolved again just before use.
 */
#include "platform/physics/CollisionMessenger.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

template <typename T>
T* Resolve(ObjectHandle handle) {
    // The cast is unchecked: T must fit the object the handle names. A null result stays null.
    return static_cast<T*>(ObjectTable::Resolve(handle));
}

}  // namespace

void CollisionMessenger::Dispatch(const ContactTracker& tracker) {
    for (const ContactEvent& event : tracker.events()) {
        DeliverSide(event, tracker, true);
        DeliverSide(event, tracker, false);
    }
}

template <typename Call>
void CollisionMessenger::DeliverTo(SceneObject& object, Call&& call) {
    if (!object.activeInHierarchy()) return;
    const std::size_t mark = scratch_.size();  // callbacks never dispatch again, but stay safe if they do
    // The handles are collected before the first call, as a callback may add or remove components
    // while the list is being walked. A behaviour added meanwhile does not get this event.
    for (const auto& component : object.components())
        if (dynamic_cast<Behaviour*>(component.get())) scratch_.push_back(component->Handle());
    // Indexed, because a nested delivery can grow scratch_ and move its storage. It works above
    // its own mark and cuts back to it, leaving our entries in place.
    for (std::size_t i = mark; i < scratch_.size(); ++i) {
        Behaviour* behaviour = Resolve<Behaviour>(scratch_[i]);
        // Checked for each behaviour in turn, so one disabled by the call before it is skipped.
        if (behaviour && behaviour->isActiveAndEnabled()) call(*behaviour);
    }
    scratch_.resize(mark);
}

void CollisionMessenger::DeliverSide(const ContactEvent& event, const ContactTracker& tracker, bool sideA) {
    Collider* self = Resolve<Collider>(sideA ? event.colliderA : event.colliderB);
    if (!self) return;
    const ObjectHandle otherHandle = sideA ? event.colliderB : event.colliderA;
    Rigidbody* selfBody = Resolve<Rigidbody>(sideA ? event.bodyA : event.bodyB);
    // Stays null when body and collider share an object; otherwise its behaviours would be called
    // twice.
    SceneObject* bodyObject = selfBody && &selfBody->GetSceneObject() != &self->GetSceneObject()
                                  ? &selfBody->GetSceneObject()
                                  : nullptr;
    const ObjectHandle selfHandle = self->Handle();
    const ObjectHandle bodyObjectHandle = bodyObject ? bodyObject->Handle() : ObjectHandle{};

    auto deliver = [&](auto&& call) {
        // Both receivers are resolved here, not earlier: a callback on the collider's object may
        // destroy the body's object, or the reverse may have happened already.
        if (Collider* me = Resolve<Collider>(selfHandle)) DeliverTo(me->GetSceneObject(), call);
        if (SceneObject* o = Resolve<SceneObject>(bodyObjectHandle)) DeliverTo(*o, call);
    };

    if (event.trigger) {
        Collider* other = Resolve<Collider>(otherHandle);
        // A trigger callback takes a reference to the other collider, so with none left there is
        // no call, not even Exit. A collision Exit still goes out, with collider() returning null.
        if (!other) return;
        const ObjectHandle otherRef = other->Handle();
        auto withOther = [otherRef](auto method) {
            return [otherRef, method](Behaviour& b) {
                // Resolved again for each behaviour, since the one before may have destroyed the
                // other collider.
                if (Collider* o = Resolve<Collider>(otherRef)) (b.*method)(*o);
            };
        };
        switch (event.phase) {
            case ContactEvent::Phase::Enter:
                deliver(withOther(&Behaviour::OnTriggerEnter));
                break;
            case ContactEvent::Phase::Stay:
                deliver(withOther(&Behaviour::OnTriggerStay));
                break;
            case ContactEvent::Phase::Exit:
                deliver(withOther(&Behaviour::OnTriggerExit));
                break;
        }
        return;
    }

    Collision collision;
    collision.otherCollider = Ref<Collider>::FromHandle(otherHandle);
    collision.otherBody = Ref<Rigidbody>::FromHandle(sideA ? event.bodyB : event.bodyA);
    // Other minus receiver: if A falls at (0, -5, 0) onto a resting B, A is given (0, 5, 0) and B
    // (0, -5, 0).
    collision.relativeVelocityValue =
        sideA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
    // The event stores the impulse on A only; B receives the opposite.
    collision.impulseValue = sideA ? event.impulseOnA : -event.impulseOnA;
    collision.contactPoints.reserve(event.pointCount);
    for (std::uint32_t i = 0; i < event.pointCount; ++i) {
        // An event's points are a run in the tracker's shared list: firstPoint 4 with pointCount 2
        // reads entries 4 and 5.
        const ContactEvent::Point& p = tracker.points()[event.firstPoint + i];
        ContactPoint contact;
        contact.point = p.position;
        // Flipped for B, so that the normal points towards the receiver on either side.
        contact.normal = sideA ? p.normalTowardsA : -p.normalTowardsA;
        contact.separation = p.separation;
        contact.thisCollider = Ref<Collider>::FromHandle(selfHandle);
        contact.otherCollider = collision.otherCollider;
        collision.contactPoints.push_back(contact);
    }
    switch (event.phase) {
        case ContactEvent::Phase::Enter:
            deliver([&](Behaviour& b) { b.OnCollisionEnter(collision); });
            break;
        case ContactEvent::Phase::Stay:
            deliver([&](Behaviour& b) { b.OnCollisionStay(collision); });
            break;
        case ContactEvent::Phase::Exit:
            deliver([&](Behaviour& b) { b.OnCollisionExit(collision); });
            break;
    }
}

}  // namespace engine
