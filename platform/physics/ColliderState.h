#pragma once
// What the physics world keeps per collider: its Bullet shape, where it sits in an actor, the
// layer bits it filters with and the pose it was last synced at. Engine-internal.

#include <LinearMath/btTransform.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>

class btCollisionShape;

namespace engine {

class PhysicsActor;

struct ColliderState {
    ColliderState();
    ~ColliderState();

    std::unique_ptr<btCollisionShape> shape;  // user pointer: the Collider
    glm::vec3 shapeScale{0.0f};               // absolute world scale the shape was built for
    PhysicsActor* actor = nullptr;            // the actor whose shape holds this collider
    int memberIndex = -1;                     // index among the actor's members (= compound child)
    std::unique_ptr<PhysicsActor> staticActor;
    bool registered = false;  // known to the world (enabled on an active object)
    bool pending = false;     // waiting to join an actor at the next flush
    int pairCount = 0;        // contact pairs the tracker holds for it

    // Layer filter, refreshed when the object's layer or the layer matrix changes.
    int layer = -1;
    std::uint32_t layerBit = 0;
    std::uint32_t collideMask = 0;

    // Pose in the actor's frame and the values it was computed from.
    std::uint64_t checkedStamp = ~0ull;
    btTransform localPose = btTransform::getIdentity();
    glm::vec3 keyPosition{0.0f};
    glm::quat keyRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 keyScale{0.0f};
    glm::vec3 keyFrameScale{0.0f};
    std::uint64_t keyOwnStamp = 0;  // the transform's own stamp when the key was taken
    bool keyValid = false;

    /// Whether two colliders' layers collide.
    static bool Interact(const ColliderState& a, const ColliderState& b) {
        return (a.layerBit & b.collideMask) != 0 && (b.layerBit & a.collideMask) != 0;
    }
};

}  // namespace engine
