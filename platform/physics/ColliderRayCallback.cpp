/*
 * Filters a ray's hits in two stages and stores those that pass. needsCollision turns away whole
 * actors by filter group and trigger flag before their shapes are tested; addSingleResult then
 * finds the collider that was struck and checks its own layer. The fraction it returns tells
 * Bullet how far along the ray to keep looking.
 */
#include "platform/physics/ColliderRayCallback.h"

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/PhysicsActor.h"

namespace engine {

bool ColliderRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const PhysicsActor* actor =
        PhysicsActor::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!actor) return false;
    // Only a coarse test: an actor that passes may still have members whose layers are outside the
    // mask.
    if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask_) == 0) return false;
    return hitTriggers_ || !actor->IsTrigger();
}

btScalar ColliderRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                              bool normalInWorldSpace) {
    const PhysicsActor* actor = PhysicsActor::Of(result.m_collisionObject);
    if (!actor) return m_closestHitFraction;
    // For a compound, Bullet puts the child index in m_triangleIndex; -1 stands for a hit without
    // shape info.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = actor->MemberAtChild(child);
    // Returning the unchanged fraction ignores the hit without shortening the ray, so colliders
    // behind it can still be found.
    if (!collider || (collider->physicsState().layerBit & layerMask_) == 0) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                : result.m_collisionObject->getWorldTransform().getBasis() *
                                                      result.m_hitNormalLocal;
    // Bullet's hasHit() looks at this pointer, so it is set only for accepted hits.
    m_collisionObject = result.m_collisionObject;
    if (keepAll_) {
        hits_.push_back(Hit{collider, result.m_hitFraction, normal});
        // The ray keeps its full length here, or farther hits would be cut off.
        return m_closestHitFraction;
    }
    // Hits at 0.6, 0.3 and 0.5 leave only the one at 0.3: the second replaces the first, and the
    // third is not nearer.
    if (hits_.empty() || result.m_hitFraction < hits_.front().fraction) {
        hits_.assign(1, Hit{collider, result.m_hitFraction, normal});
        m_closestHitFraction = result.m_hitFraction;
    }
    return m_closestHitFraction;
}

}  // namespace engine
