/*
 * Picks a random start point and unit direction for one particle, in the emitter's space. Each
 * shape draws an angle around Z plus a distance from the centre; the distance is a root of a
 * uniform value, since a plain one would crowd particles towards the middle.
 */
#include "platform/scene/ParticleShapeSampler.h"

#include "platform/base/Random.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

ParticleShapeSampler::Emission ParticleShapeSampler::Sample(ParticleShape shape, float radius,
                                                            float angleDegrees) {
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    radius = std::max(0.0f, radius);
    Emission e;
    switch (shape) {
        case ParticleShape::Sphere: {
            // Bands of equal height on a sphere have equal area, so a uniform z with a uniform
            // angle covers all directions evenly.
            const float z = Random::Range(-1.0f, 1.0f);
            const float phi = Random::Range(0.0f, kTau);
            const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
            e.direction = {ring * std::cos(phi), ring * std::sin(phi), z};
            e.position = e.direction * radius * std::cbrt(Random::Value());  // even through the volume
            break;
        }
        case ParticleShape::Cone: {
            const float phi = Random::Range(0.0f, kTau);
            const float rho = std::sqrt(Random::Value());  // even over the disc
            // The tilt grows with the distance from the axis: at 30 degrees, a particle halfway
            // out (rho = 0.5) leans 15 degrees.
            const float tilt = glm::radians(std::clamp(angleDegrees, 0.0f, 90.0f)) * rho;
            e.position = glm::vec3(std::cos(phi), std::sin(phi), 0.0f) * (rho * radius);
            e.direction = {std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt)};
            break;
        }
        case ParticleShape::Circle: {
            const float phi = Random::Range(0.0f, kTau);
            const float rho = std::sqrt(Random::Value());
            e.direction = {std::cos(phi), std::sin(phi), 0.0f};
            e.position = e.direction * (rho * radius);
            break;
        }
    }
    return e;
}

}  // namespace engine
