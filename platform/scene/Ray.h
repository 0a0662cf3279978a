#pragma once
// A half-line in world space: where it starts and the unit direction it goes.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    /// `direction` is normalised (a zero direction becomes +Z).
    Ray(const glm::vec3& from, const glm::vec3& towards) : origin(from) {
        const float length = glm::length(towards);
        direction = length > 0.0f ? towards / length : glm::vec3(0.0f, 0.0f, 1.0f);
    }
    /// The point `distance` units along the ray.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
