#pragma once
// Draws emission points and directions for a ParticleShape from engine::Random.

#include "platform/scene/ParticleShape.h"

#include <glm/vec3.hpp>

namespace engine {

class ParticleShapeSampler {
public:
    struct Emission {
        glm::vec3 position{0.0f};               ///< In the emitter's space.
        glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< Unit length.
    };
    /// `radius` (units, negative counts as 0) and `angleDegrees` (cones, clamped to 0..90).
    static Emission Sample(ParticleShape shape, float radius, float angleDegrees);
};

}  // namespace engine
