/*
 * Follows the hit's collider reference to its body and transform; both accessors go through
 * collider(), so an empty hit yields nullptr from each.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Collider* RaycastHit::collider() const {
    return hitCollider.Get();
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider();
    return c ? &c->GetTransform() : nullptr;
}

}  // namespace engine
