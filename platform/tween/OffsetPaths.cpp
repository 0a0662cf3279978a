/*
 * Builds lists of offset keys for punches and shakes, and samples them by progress. Both builders
 * take their number of swings from SwingCount and put a zero key at each end, so the offset starts
 * from nothing and returns to it. Sample treats the keys as evenly spaced and blends linearly
 * between neighbours.
 */
#include "platform/tween/OffsetPaths.h"

#include "platform/base/Random.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

glm::vec3 RandomDirection() {
    const float z = Random::Range(-1.0f, 1.0f);
    const float phi = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The max keeps rounding from putting a negative number under the root.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

glm::vec3 AnyPerpendicular(const glm::vec3& v) {
    // Picks an axis that is not nearly parallel to v, as their cross product would be too short to
    // normalise. v must not be zero.
    const glm::vec3 helper = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, helper));
}

}  // namespace

int OffsetPaths::SwingCount(float duration, int vibrato) {
    const float swings = static_cast<float>(std::max(0, vibrato)) * std::max(0.0f, duration);
    // Vibrato 10 over 0.5 s gives 5 swings, over 0.1 s the minimum of 2. Capping before the cast
    // keeps huge products within int range.
    return std::max(2, static_cast<int>(std::min(swings, 10000.0f)));
}

std::vector<glm::vec3> OffsetPaths::Punch(const glm::vec3& punch, float duration, int vibrato,
                                          float elasticity) {
    const int swings = SwingCount(duration, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<glm::vec3> keys;
    keys.reserve(swings + 2);
    keys.emplace_back(0.0f);
    for (int i = 0; i < swings; ++i) {
        // Strength falls linearly and odd swings go backward, scaled by elasticity. Four swings
        // with elasticity 0.5 give factors 1, -0.375, 0.5 and -0.125.
        const float strength = static_cast<float>(swings - i) / static_cast<float>(swings);
        keys.push_back(punch * strength * (i % 2 == 0 ? 1.0f : -elasticity));
    }
    keys.emplace_back(0.0f);
    return keys;
}

std::vector<glm::vec3> OffsetPaths::Shake(const glm::vec3& strength, float duration, int vibrato,
                                          float randomness, bool fadeOut) {
    const int swings = SwingCount(duration, vibrato);
    const float spread = glm::radians(std::clamp(randomness, 0.0f, 180.0f));
    std::vector<glm::vec3> keys;
    keys.reserve(swings + 2);
    keys.emplace_back(0.0f);
    glm::vec3 direction = RandomDirection();
    for (int i = 0; i < swings; ++i) {
        if (i > 0) {
            // Back the other way, turned off the line by up to `randomness`.
            const glm::vec3 reverse = -direction;
            const glm::vec3 helper = RandomDirection();
            glm::vec3 axis = glm::cross(reverse, helper);
            // A helper nearly parallel to the direction leaves no usable axis, hence the fallback.
            axis = glm::length(axis) > 1e-4f ? glm::normalize(axis) : AnyPerpendicular(reverse);
            const float turn = Random::Range(-spread, spread);
            direction = glm::normalize(glm::angleAxis(turn, axis) * reverse);
        }
        const float fade = fadeOut ? static_cast<float>(swings - i) / static_cast<float>(swings) : 1.0f;
        // Strength multiplies per component, so an axis with strength 0 stays still.
        keys.push_back(direction * strength * fade);
    }
    keys.emplace_back(0.0f);
    return keys;
}

glm::vec3 OffsetPaths::Sample(const std::vector<glm::vec3>& keys, float t) {
    if (keys.empty()) return glm::vec3(0.0f);
    if (keys.size() == 1) return keys.front();
    const float along = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(keys.size() - 1);
    // At t = 1 with 5 keys, along is 4 but i stops at 3, so keys[i + 1] exists and f = 1 yields
    // the last key.
    const std::size_t i = std::min(static_cast<std::size_t>(along), keys.size() - 2);
    const float f = along - static_cast<float>(i);
    return keys[i] + (keys[i + 1] - keys[i]) * f;
}

}  // namespace engine
