#pragma once
// Bullet ray callback that judges each collider on its own: a compound child is met only when its
// collider's layer is in the mask, and triggers only when asked. Keeps the nearest hit or all.

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace engine {

class Collider;

class ColliderRayCallback final : public btCollisionWorld::RayResultCallback {
public:
    struct Hit {
        Collider* collider;
        btScalar fraction;
        btVector3 normal;
    };

    ColliderRayCallback(std::uint32_t layerMask, bool hitTriggers, bool keepAll)
        : layerMask_(layerMask), hitTriggers_(hitTriggers), keepAll_(keepAll) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    /// The nearest hit first when keeping one; in the order met when keeping all.
    const std::vector<Hit>& hits() const { return hits_; }

private:
    std::uint32_t layerMask_;
    bool hitTriggers_;
    bool keepAll_;
    std::vector<Hit> hits_;
};

}  // namespace engine
