/*
 * Finds the nearest acceptable hit of a moving convex shape. needsCollision rules out whole
 * objects by their proxies; addSingleResult then judges each hit on the rest and hands accepted
 * ones to the base class, which stores them. SetCast has to come before the sweep for compounds to
 * be passed over by their bounds; without it they are simply swept.
 */
#include "platform/physics/CcdSweepCallback.h"

#include "platform/physics/PhysicsActor.h"

namespace engine {

CcdSweepCallback::CcdSweepCallback(btCollisionObject* me, const btVector3& from, const btVector3& to,
                                   btOverlappingPairCache* pairs, btDispatcher* dispatcher)
    : ClosestConvexResultCallback(from, to),
      me_(me),
      meActor_(PhysicsActor::Of(me)),
      pairs_(pairs),
      dispatcher_(dispatcher) {}

void CcdSweepCallback::SetCast(const btConvexShape* shape, const btTransform& from, const btTransform& to) {
    castShape_ = shape;
    castFrom_ = from;
    castTo_ = to;
}

bool CcdSweepCallback::needsCollision(btBroadphaseProxy* proxy) const {
    if (proxy->m_clientObject == me_) return false;
    if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
    auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!other->hasContactResponse()) return false;
    // The same filter as for ordinary pairs, so the sweep does not stop at objects it would keep
    // apart.
    if (pairs_->getOverlapFilterCallback() &&
        !pairs_->needsBroadphaseCollision(proxy, me_->getBroadphaseHandle()))
        return false;
    if (!dispatcher_->needsCollision(me_, other)) return false;
    const PhysicsActor* actor = PhysicsActor::Of(other);
    if (!castShape_ || !actor || !other->getCollisionShape()->isCompound()) return true;
    // The bounds Bullet's compound sweep tests the members' tree with: the swept shape's at both
    // ends, in the compound's frame.
    const btTransform toFrame = other->getWorldTransform().inverse();
    btVector3 min, max, endMin, endMax;
    castShape_->getAabb(toFrame * castFrom_, min, max);
    castShape_->getAabb(toFrame * castTo_, endMin, endMax);
    // Joining both boxes takes in the space between them: x from -1 to 1 at the start and 9 to 11
    // at the end gives -1 to 11.
    min.setMin(endMin);
    max.setMax(endMax);
    return !actor->BoxMissesMembers(other->getCollisionShape(), min, max);
}

btScalar CcdSweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                           bool normalInWorldSpace) {
    const btCollisionObject* other = result.m_hitCollisionObject;
    // Returning 1 without calling the base class leaves the nearest hit so far as it was.
    if (other == me_ || !other->hasContactResponse()) return 1;
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    if (const PhysicsActor* otherActor = PhysicsActor::Of(other); otherActor && meActor_) {
        const Collider* struck = otherActor->MemberAtChild(child);
        if (!struck || !meActor_->AcceptsLayersOf(*struck)) return 1;
    }
    // The motion it is compared with is in world space, so a local normal is rotated first.
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : other->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Motion away from (or along) the surface is no hit.
    if (normal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration) return 1;
    // Set only after the refusals above, so the index belongs to the hit the base class stores.
    child_ = child;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
}

}  // namespace engine
