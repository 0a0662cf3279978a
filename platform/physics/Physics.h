#pragma once
// The physics settings and casts as game code reaches them. Settings belong to the running
// application's PhysicsWorld; without a running application the getters give the defaults and
// casts meet nothing.

#include "platform/physics/LayerMask.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace engine {

class Collider;

class Physics {
public:
    static constexpr std::int32_t kAllLayers = -1;
    /// Every layer but "Ignore Raycast".
    static constexpr std::int32_t kDefaultRaycastLayers = ~(1 << LayerMask::kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& gravity);
    /// Makes two layers pass through each other (or collide again); layers are 0..31.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// Whether casts meet trigger colliders when they do not say (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// The nearest collider on `layerMask` along the ray, within `maxDistance`.
    static std::optional<RaycastHit> Raycast(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
        std::int32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The nearest collider on `layerMask` between two points.
    static std::optional<RaycastHit> Linecast(
        const glm::vec3& start, const glm::vec3& end, std::int32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider on `layerMask` along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
        std::int32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider on `layerMask` that a capsule meets when swept along `direction` for
    /// `maxDistance`, nearest first. The capsule's two sphere centres are `point1` and `point2`;
    /// the normal of each hit faces the capsule. Colliders the capsule overlaps at the start are
    /// met at distance 0. `ignore` (with every collider of its body) is not met: the collider of
    /// whatever the capsule stands for.
    static std::vector<RaycastHit> CapsuleCastAll(
        const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& direction,
        float maxDistance, std::int32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const Collider* ignore = nullptr);
    /// Pushes transforms moved since the last step to the simulation now (casts do it themselves).
    static void SyncTransforms();
};

}  // namespace engine
