// Ray casts and capsule sweeps against the colliders in the world: the nearest hit or every hit
// along the way, filtered by layer mask and trigger rule. Moved transforms are pushed first.
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderRayCallback.h"
#include "platform/physics/PhysicsActor.h"
#include "platform/physics/PhysicsDynamicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rays longer than this are cut: Bullet works in fractions of the ray.
constexpr float kMaxRayDistance = 1.0e5f;

// Rejects NaN as well as infinity, so one bad component is enough to turn a query away before
// Bullet sees it.
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Keeps every collider a swept shape meets, judged one by one as the ray callback does.
class ColliderSweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    // The fraction runs from 0 at the start of the sweep to 1 at its end; point and normal are in
    // world space.
    struct Hit {
        Collider* collider;
        btScalar fraction;
        btVector3 point;
        btVector3 normal;
    };

    // When the ignored collider hangs on a body, the whole body is left out, its other colliders
    // included; a static one leaves out only itself. Null ignores nothing.
    ColliderSweepCallback(std::uint32_t layerMask, bool hitTriggers, const Collider* ignore)
        : layerMask_(layerMask),
          hitTriggers_(hitTriggers),
          ignore_(ignore),
          ignoreBody_(ignore ? ignore->attachedRigidbody() : nullptr) {}

    // The coarse test, made once per actor before any shape is swept. An actor can hold colliders
    // on several layers, so passing here does not settle it for each member; addSingleResult
    // judges those.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsActor* actor =
            PhysicsActor::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!actor) return false;
        if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask_) == 0) return false;
        // Left out before the narrow phase: a capsule inside its own collider is an expensive
        // penetration to measure, and never a hit.
        if (ignore_ && (ignoreBody_ ? actor->body() == ignoreBody_ : actor->owner() == ignore_)) return false;
        return hitTriggers_ || !actor->IsTrigger();
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const PhysicsActor* actor = PhysicsActor::Of(result.m_hitCollisionObject);
        if (!actor) return m_closestHitFraction;
        // For a compound shape Bullet passes the index of the child that was hit in
        // m_triangleIndex; a hit without shape info goes on as -1.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = actor->MemberAtChild(child);
        // The member's own layer decides here, because its actor may have passed on the strength
        // of a sibling's layer.
        if (!collider || (collider->physicsState().layerBit & layerMask_) == 0) return m_closestHitFraction;
        if (!hitTriggers_ && collider->isTrigger()) return m_closestHitFraction;
        // A normal is a direction, so a local one is only rotated by the object's basis, never
        // shifted by its origin.
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Despite its name, m_hitPointLocal holds a world-space point in a convex sweep, so it is
        // stored without a transform.
        hits_.push_back(Hit{collider, result.m_hitFraction, result.m_hitPointLocal, normal});
        // Every hit is wanted, so the sweep is never cut short.
        return m_closestHitFraction;
    }

    const std::vector<Hit>& hits() const { return hits_; }

private:
    std::uint32_t layerMask_;
    bool hitTriggers_;
    const Collider* ignore_;
    // Null when nothing is ignored or the ignored collider has no body; needsCollision then
    // compares owners instead.
    const Rigidbody* ignoreBody_;
    std::vector<Hit> hits_;
};

}  // namespace

std::vector<RaycastHit> PhysicsWorld::CapsuleCastAll(const glm::vec3& point1, const glm::vec3& point2,
                                                     float radius, const glm::vec3& direction,
                                                     float maxDistance, std::int32_t layerMask,
                                                     QueryTriggerInteraction triggers,
                                                     const Collider* ignore) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    // The comparisons are negated so that NaN fails them too: NaN <= 0 would be false and let it
    // through. An infinite maxDistance is accepted, since it is cut below, but an infinite radius
    // needs its own test.
    if (!(length > 1e-6f) || !(maxDistance > 0) || !(radius > 0) || !std::isfinite(radius) ||
        !Finite(point1) || !Finite(point2) || !Finite(direction))
        return hits;
    // Must come before the sweep, or colliders moved since the last push would be met at their old
    // poses.
    SyncTransforms();
    const glm::vec3 unit = direction / length;
    const float distance = std::min(maxDistance, kMaxRayDistance);
    // A capsule along its local y axis, turned so that axis runs from point2 to point1.
    const glm::vec3 axis = point1 - point2;
    const float axisLength = glm::length(axis);
    // Bullet's capsule height is the distance between the two cap centres. Points 2 apart with
    // radius 0.5 give height 2 and a total length of 3.
    btCapsuleShape shape(radius, axisLength);
    btQuaternion turn = btQuaternion::getIdentity();
    // With coinciding points the division would yield NaN; the identity turn serves, as the
    // capsule is then a sphere.
    if (axisLength > 1e-6f) turn = shortestArcQuat(btVector3(0, 1, 0), ToBullet(axis / axisLength));
    const btVector3 middle = ToBullet(0.5f * (point1 + point2));
    // Both ends share one rotation, so the capsule slides without turning.
    const btTransform from(turn, middle), to(turn, middle + ToBullet(unit * distance));
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
    // The cast keeps the bits: a mask of -1 becomes all ones and admits every layer.
    ColliderSweepCallback callback(static_cast<std::uint32_t>(layerMask), hitTriggers, ignore);
    world_->convexSweepTest(&shape, from, to, callback);
    for (const ColliderSweepCallback::Hit& h : callback.hits()) {
        RaycastHit hit;
        hit.distance = h.fraction * distance;
        hit.point = ToGlm(h.point);
        const glm::vec3 normal = ToGlm(h.normal);
        // Normalizing a zero vector would give NaN, so such a hit faces back along the sweep:
        // moving along +x, it gets (-1, 0, 0).
        hit.normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : -unit;
        hit.hitCollider = Ref<Collider>(h.collider);
        hits.push_back(hit);
    }
    // Stable, so hits at equal distance stay in the order Bullet reported them.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// The common path of Raycast and RaycastAll, which differ only in keepAll. Rejected arguments give
// an empty list, the same as a miss.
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
        // Rebuilt from the ray: origin (0, 1, 0), direction (0, 0, 2), maxDistance 50 and fraction
        // 0.1 give distance 5 and point (0, 1, 5). The direction's length does not scale the
        // distance.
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
    // Cast has sorted by distance, so the front is the nearest of the hits kept.
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, std::int32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    return Cast(origin, direction, maxDistance, layerMask, triggers, true);
}

}  // namespace engine
