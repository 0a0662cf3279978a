/*
 * Passes a pair on only if each object's group is in the other's mask and, where both have a
 * PhysicsActor, MayInteract agrees.
 */
#include "platform/physics/BroadphaseFilter.h"

#include "platform/physics/PhysicsActor.h"

#include <btBulletCollisionCommon.h>

namespace engine {

bool BroadphaseFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
        (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0)
        return false;
    const PhysicsActor* a = PhysicsActor::Of(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const PhysicsActor* b = PhysicsActor::Of(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    // Unless both sides have an actor there are no body rules to ask, so the layer bits decide.
    if (!a || !b) return true;
    return PhysicsActor::MayInteract(*a, *b);
}

}  // namespace engine
