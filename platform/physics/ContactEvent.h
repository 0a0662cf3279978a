#pragma once
// One contact change between two colliders in a step, as the tracker hands it to the messenger.
// Handles, not pointers: the callbacks of earlier events may destroy either side.

#include "platform/core/ObjectTable.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

struct ContactEvent {
    enum class Phase : std::uint8_t { Enter, Stay, Exit };
    /// One contact point, seen from side A.
    struct Point {
        glm::vec3 position;
        glm::vec3 normalTowardsA;
        float separation;
    };

    Phase phase = Phase::Enter;
    bool trigger = false;
    ObjectHandle colliderA, colliderB;
    ObjectHandle bodyA, bodyB;  // the bodies the colliders belonged to in that step (may be null)
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};
    glm::vec3 impulseOnA{0.0f};
    std::uint32_t firstPoint = 0;  // into the tracker's point list
    std::uint32_t pointCount = 0;
};

}  // namespace engine
