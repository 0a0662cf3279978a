#pragma once
// Delivers a step's contact events to behaviours: for each side of a pair, every enabled
// Behaviour on the collider's object gets the call, and so does every one on the object of the
// collider's body when that is another object. Side A first, then side B; events in the order
// the tracker made them. Objects that were deactivated or destroyed by an earlier callback are
// skipped.

#include "platform/core/ObjectTable.h"

#include <vector>

namespace engine {

class Behaviour;
class ContactTracker;
class SceneObject;
struct ContactEvent;

class CollisionMessenger {
public:
    void Dispatch(const ContactTracker& tracker);

private:
    void DeliverSide(const ContactEvent& event, const ContactTracker& tracker, bool sideA);
    template <typename Call>
    void DeliverTo(SceneObject& object, Call&& call);

    std::vector<ObjectHandle> scratch_;
};

}  // namespace engine
