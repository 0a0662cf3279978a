/*
 * Answers questions about the other side of a contact by looking up its handle at each call. The
 * object's transform, tag and layer all come through collider(), so once that is null each falls
 * back to an empty value.
 */
#include "platform/physics/Collision.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Collider* Collision::collider() const {
    return otherCollider.Get();
}

Rigidbody* Collision::rigidbody() const {
    return otherBody.Get();
}

Transform* Collision::transform() const {
    Collider* c = collider();
    return c ? &c->GetTransform() : nullptr;
}

SceneObject* Collision::gameObject() const {
    Collider* c = collider();
    return c ? &c->GetSceneObject() : nullptr;
}

std::string Collision::tag() const {
    Collider* c = collider();
    return c ? c->GetSceneObject().tag() : std::string();
}

bool Collision::CompareTag(const std::string& wanted) const {
    Collider* c = collider();
    // A destroyed collider matches no tag, not even the empty one that tag() then returns.
    return c && c->GetSceneObject().tag() == wanted;
}

int Collision::layer() const {
    Collider* c = collider();
    return c ? c->GetSceneObject().layer() : -1;
}

const ContactPoint& Collision::GetContact(int index) const {
    // Shared by all calls, so the returned reference stays valid after a bad index.
    static const ContactPoint none;
    if (index < 0 || index >= contactCount()) return none;
    return contactPoints[static_cast<std::size_t>(index)];
}

}  // namespace engine
