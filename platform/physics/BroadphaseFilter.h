#pragma once
// Decides which pairs of collision objects the broadphase hands on: the layer bits first, then
// the body rules of PhysicsActor::MayInteract. Layers of single colliders inside a compound are
// checked again in the narrowphase (NarrowphaseCallbacks).

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

class BroadphaseFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace engine
