#pragma once
// What the physics world keeps per Rigidbody: the actor of its solid colliders (which carries the
// simulated body) and the actor of its trigger colliders, which follows it. Engine-internal.

#include "platform/physics/PhysicsActor.h"

#include <LinearMath/btVector3.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {

class Rigidbody;

struct BodyState {
    explicit BodyState(Rigidbody& body);

    PhysicsActor solid;    // carries the simulated btRigidBody
    PhysicsActor trigger;  // trigger colliders, placed on the body before each step
    bool registered = false;
    int slot = -1;                      // index in the world's body list
    std::uint64_t syncedStamp = ~0ull;  // transform stamp after the last push or write-back
    std::optional<glm::vec3> movePosition;
    std::optional<glm::quat> moveRotation;
    btVector3 preStepVelocity{0, 0, 0};
    bool wroteBack = false;      // the last write-back set the transform from Bullet's pose
    glm::vec3 frameScale{1.0f};  // lossy scale of the body's transform at the last push
};

}  // namespace engine
