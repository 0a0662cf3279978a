#pragma once
// The sweep of continuous detection. Like Bullet's btClosestNotMeConvexResultCallback (skips the
// mover itself, triggers and motion away from a surface), but a compound child is only hit when
// its collider's layer collides with the mover's layers, and the child index is kept. A compound
// whose members the swept shape's bounds cannot reach (a ball sweeping inside a ring) is passed
// over before Bullet walks its members' tree to find nothing.

#include <btBulletCollisionCommon.h>

namespace engine {

class PhysicsActor;

class CcdSweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    CcdSweepCallback(btCollisionObject* me, const btVector3& from, const btVector3& to,
                     btOverlappingPairCache* pairs, btDispatcher* dispatcher);

    /// The shape swept and its poses, as given to convexSweepTest.
    void SetCast(const btConvexShape* shape, const btTransform& from, const btTransform& to);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

    /// Compound child index of the nearest hit (-1 for a single shape).
    int child() const { return child_; }
    btScalar allowedPenetration = 0;

private:
    btCollisionObject* me_;
    const PhysicsActor* meActor_;
    btOverlappingPairCache* pairs_;
    btDispatcher* dispatcher_;
    int child_ = -1;
    const btConvexShape* castShape_ = nullptr;
    btTransform castFrom_;
    btTransform castTo_;
};

}  // namespace engine
