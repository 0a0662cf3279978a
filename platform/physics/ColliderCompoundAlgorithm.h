#pragma once
// Narrowphase for a compound (a body made of several colliders) against any other shape.
//
// Replaces Bullet's compound algorithm for two reasons. Bullet drops a child's contact as soon
// as the child's bounds stop touching the other shape's, without the contact margin the rest
// of Bullet keeps, so a compound resting on the ground loses a contact for a step now and then
// (an Exit and Enter, and a small drop). Here every bounds test allows the contact margin. And
// a child is tested only when its collider's layer collides with the other collider's.
// A compound against a compound tests each child against the other compound, which comes back
// here with the roles swapped.

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

#include <vector>

class btCollisionDispatcher;

namespace engine {

class ColliderCompoundAlgorithm final : public btCollisionAlgorithm {
public:
    ColliderCompoundAlgorithm(const btCollisionAlgorithmConstructionInfo& info, bool compoundIsSecond);
    ~ColliderCompoundAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    /// Makes the dispatcher use this algorithm for every pair with a compound in it.
    static void Register(btCollisionDispatcher& dispatcher);

    struct CreateFunc final : public btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    void ReleaseChildren();

    bool compoundIsSecond_;
    int revision_ = -1;
    std::vector<btCollisionAlgorithm*> children_;  // per child index; null when not near
    // The indices of children_ that are not null, ascending: a ring has many bricks, a ball is
    // near a few of them.
    std::vector<int> live_;
    std::vector<int> near_;      // scratch: children near the other shape
    std::vector<char> touched_;  // per child index, set while a call processes it
    btManifoldArray manifolds_;  // scratch: a child's manifolds
};

}  // namespace engine
