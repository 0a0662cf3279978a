#pragma once
// One live particle, as the renderer reads it.

#include "platform/base/Color.h"

#include <glm/vec3.hpp>

namespace engine {

struct Particle {
    /// In the system's simulation space (see ParticleSystem::WorldPosition).
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    /// The colour and size now, lifetime modules applied.
    Color color;
    float size = 1.0f;
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    Color startColor;
    float startSize = 1.0f;

    /// 0 when emitted, 1 when it dies.
    float Age01() const { return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
};

}  // namespace engine
