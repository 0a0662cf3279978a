#pragma once
// Vectors with one component replaced or shifted, nearest points on lines, invalid-number tests
// and the launch velocity of a shot under the physics world's gravity. Every operation returns
// a new value.

#include <glm/glm.hpp>

namespace ZarvoGame::Utilities::Extensions {

class VectorExtensions {
public:
    static glm::vec2 XY(const glm::vec3& v) { return {v.x, v.y}; }

    static glm::vec3 WithX(const glm::vec3& v, float x) { return {x, v.y, v.z}; }
    static glm::vec3 WithY(const glm::vec3& v, float y) { return {v.x, y, v.z}; }
    static glm::vec3 WithZ(const glm::vec3& v, float z) { return {v.x, v.y, z}; }
    static glm::vec2 WithX(const glm::vec2& v, float x) { return {x, v.y}; }
    static glm::vec2 WithY(const glm::vec2& v, float y) { return {v.x, y}; }
    /// A 2-vector with a z added becomes a 3-vector.
    static glm::vec3 WithZ(const glm::vec2& v, float z) { return {v.x, v.y, z}; }

    static glm::vec3 WithAddX(const glm::vec3& v, float x) { return {v.x + x, v.y, v.z}; }
    static glm::vec3 WithAddY(const glm::vec3& v, float y) { return {v.x, v.y + y, v.z}; }
    static glm::vec3 WithAddZ(const glm::vec3& v, float z) { return {v.x, v.y, v.z + z}; }
    static glm::vec2 WithAddX(const glm::vec2& v, float x) { return {v.x + x, v.y}; }
    static glm::vec2 WithAddY(const glm::vec2& v, float y) { return {v.x, v.y + y}; }

    /// Nearest point to `point` on the line through the origin along `axisDirection`. With
    /// `isNormalized` the direction is taken as it is (a longer one scales the result).
    static glm::vec3 NearestPointOnAxis(const glm::vec3& axisDirection, const glm::vec3& point,
                                        bool isNormalized = false);
    /// Nearest point to `point` on the line through `pointOnLine` along `lineDirection`.
    static glm::vec3 NearestPointOnLine(const glm::vec3& lineDirection, const glm::vec3& point,
                                        const glm::vec3& pointOnLine, bool isNormalized = false);
    /// True when a component is not a number or infinite.
    static bool IsNaNOrInfinity(const glm::vec3& v);

    /// Launch velocity that carries a projectile from `objectPosition` to land on
    /// `targetPosition` when fired `initAngle` degrees above the horizontal, without drag.
    /// An angle of 0 gives zero; a target the angle cannot reach gives not-a-number components.
    static glm::vec3 CalculateShootPhysics(const glm::vec3& objectPosition, const glm::vec3& targetPosition,
                                           float initAngle);

private:
    /// Divides by the length, or gives zero for a direction of length 0.00001 or less.
    static glm::vec3 Normalized(const glm::vec3& v);
};

}  // namespace ZarvoGame::Utilities::Extensions
