/*
 * Hooks a function into Bullet's global contact-added callback that overwrites a new point's
 * friction and restitution with values from the two colliders. Bullet calls it only if at least
 * one of the objects has CF_CUSTOM_MATERIAL_CALLBACK.
 */
#include "platform/physics/NarrowphaseCallbacks.h"

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/ContactMaterials.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletCollisionCommon.h>

namespace engine {
namespace {

const Collider* ColliderOf(const btCollisionShape* shape) {
    return shape ? static_cast<const Collider*>(shape->getUserPointer()) : nullptr;
}

bool ContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                  const btCollisionObjectWrapper* wrap1, int, int) {
    const Collider* a = ColliderOf(wrap0->getCollisionShape());
    const Collider* b = ColliderOf(wrap1->getCollisionShape());
    // A shape whose user pointer is null has no collider; the point then keeps the values Bullet
    // combined itself.
    if (a && b) {
        point.m_combinedFriction = ContactMaterials::Friction(*a, *b);
        point.m_combinedRestitution = ContactMaterials::Bounciness(*a, *b);
    }
    return true;
}

}  // namespace

void NarrowphaseCallbacks::Install() {
    gContactAddedCallback = &ContactAdded;
}

}  // namespace engine
