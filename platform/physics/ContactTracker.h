#pragma once
// Finds the collider pairs that touch after a step, from Bullet's contact manifolds (and the
// predictive contacts of continuous detection), and turns the change since the previous step
// into Enter, Stay and Exit events. A pair is two colliders, so contacts with two bricks of one
// ring body are two pairs. A collider that leaves the world drops its pairs without an Exit.

#include "platform/physics/ContactEvent.h"

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

class btDispatcher;
class btPersistentManifold;

namespace engine {

class Collider;
class PhysicsDynamicsWorld;

class ContactTracker {
public:
    /// Reads the touching pairs of the step just taken and builds this step's events.
    void Gather(btDispatcher& dispatcher, const PhysicsDynamicsWorld& world);
    const std::vector<ContactEvent>& events() const { return events_; }
    const std::vector<ContactEvent::Point>& points() const { return points_; }
    /// Forgets every pair of a collider that leaves the world.
    void Forget(Collider& collider);
    /// Forgets everything.
    void Clear();
    std::size_t PairCount() const { return previous_.size(); }

private:
    struct Key {
        const Collider* a;
        const Collider* b;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
        }
    };
    struct Pair {
        Key key;
        bool trigger;
    };

    /// Index of the pair's event this step, made on first sight.
    std::size_t EventFor(Collider& a, Collider& b, bool trigger);
    void ReadManifold(const btPersistentManifold& manifold, bool predictive, float sweptRadius);

    std::vector<Pair> previous_;
    std::unordered_map<Key, std::size_t, KeyHash> previousIndex_;  // only asked whether a key is there
    std::vector<Pair> current_;
    std::unordered_map<Key, std::size_t, KeyHash> currentIndex_;               // key -> event index
    std::unordered_map<const btPersistentManifold*, float> predictiveRadius_;  // swept radius of the mover
    std::vector<ContactEvent> events_;
    std::vector<ContactEvent::Point> points_;
    std::vector<std::pair<std::uint32_t, ContactEvent::Point>> raw_;  // event index, point
};

}  // namespace engine
