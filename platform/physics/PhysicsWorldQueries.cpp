// Ray casts against the colliders in the world: the nearest hit or every hit along the ray,
// filtered by layer mask and trigger rule. Moved transforms are pushed first.
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderRayCallback.h"
#include "platform/physics/PhysicsDynamicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rays longer than this are cut: Bullet works in fractions of the ray.
constexpr float kMaxRayDistance = 1.0e5f;

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::Cast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, std::int32_t layerMask,
                                           QueryTriggerInteraction triggers, bool keepAll) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !(maxDistance > 0) || !Finite(origin) || !Finite(direction)) return hits;
    SyncTransforms();
    const glm::vec3 unit = direction / length;
    const float distance = std::min(maxDistance, kMaxRayDistance);
    const btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * distance);
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
    ColliderRayCallback callback(static_cast<std::uint32_t>(layerMask), hitTriggers, keepAll);
    world_->rayTest(from, to, callback);
    for (const ColliderRayCallback::Hit& h : callback.hits()) {
        RaycastHit hit;
        hit.distance = h.fraction * distance;
        hit.point = origin + unit * hit.distance;
        hit.normal = glm::normalize(ToGlm(h.normal));
        hit.hitCollider = Ref<Collider>(h.collider);
        hits.push_back(hit);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::int32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits = Cast(origin, direction, maxDistance, layerMask, triggers, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, std::int32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    return Cast(origin, direction, maxDistance, layerMask, triggers, true);
}

}  // namespace engine
