/*
 * Projects points onto axes and lines, tests for unusable numbers and solves the launch velocity
 * of a ballistic shot. The two projections share Normalized, which callers can skip for unit
 * directions. The shot is solved as a flat distance and a height, then turned to its heading
 * around the y axis.
 */
#include "utilities/VectorExtensions.h"

#include "platform/base/Log.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace ZarvoGame::Utilities::Extensions {

glm::vec3 VectorExtensions::Normalized(const glm::vec3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A near-zero direction becomes zero instead of dividing by a tiny length, so the projections
    // then return the origin or `pointOnLine`.
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

glm::vec3 VectorExtensions::NearestPointOnAxis(const glm::vec3& axisDirection, const glm::vec3& point,
                                               bool isNormalized) {
    const glm::vec3 direction = isNormalized ? axisDirection : Normalized(axisDirection);
    return direction * glm::dot(point, direction);
}

glm::vec3 VectorExtensions::NearestPointOnLine(const glm::vec3& lineDirection, const glm::vec3& point,
                                               const glm::vec3& pointOnLine, bool isNormalized) {
    const glm::vec3 direction = isNormalized ? lineDirection : Normalized(lineDirection);
    return pointOnLine + direction * glm::dot(point - pointOnLine, direction);
}

bool VectorExtensions::IsNaNOrInfinity(const glm::vec3& v) {
    return !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z);
}

glm::vec3 VectorExtensions::CalculateShootPhysics(const glm::vec3& objectPosition,
                                                  const glm::vec3& targetPosition, float initAngle) {
    if (initAngle == 0.0f) return glm::vec3(0.0f);
    try {
        // Only the strength of gravity is used; the formula takes its pull to be along negative y.
        const float gravity = glm::length(engine::Physics::gravity());
        const float angle = initAngle * 0.0174532924f;
        const float sinAngle = std::sin(angle), cosAngle = std::cos(angle), tanAngle = std::tan(angle);

        const float dx = targetPosition.x - objectPosition.x;
        const float dz = targetPosition.z - objectPosition.z;
        const float distance = std::sqrt(dz * dz + dx * dx);  // horizontal only

        // Heading: the angle between the forward axis and the horizontal offset, signed by the side.
        float heading = 0.0f;
        if (distance >= 1e-15f) heading = std::acos(std::clamp(dz / distance, -1.0f, 1.0f)) * 57.29578f;
        // acos gives 0 to 180 degrees with no side, so the x offset supplies the sign.
        const float yaw = (targetPosition.x > objectPosition.x ? heading : -heading) * 0.0174532924f;

        // Solves the drag-free trajectory for speed. With gravity 9.81, level ground, distance 10
        // and 45 degrees, the root is about 7.0 and the speed about 9.9.
        const float speed =
            (1.0f / cosAngle) *
            std::sqrt((distance * distance * (0.5f * gravity)) /
                      ((objectPosition.y - targetPosition.y) + std::abs(distance) * tanAngle));
        const float forward = cosAngle * speed;
        return {std::sin(yaw) * forward, sinAngle * speed, std::cos(yaw) * forward};
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
        return glm::vec3(0.0f);
    }
}

}  // namespace ZarvoGame::Utilities::Extensions
