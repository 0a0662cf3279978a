/*
 * Registers the figure's parts and makes the one-way switch to physics: nothing here turns it
 * back, and a second call just sets the same states again.
 */
#include "shooter/ToggleRagdoll.h"

#include "platform/core/TypeBuilder.h"

namespace ZarvoGame {

RS_DEFINE(ToggleRagdoll, "ZarvoGame") {
    type.Field("listOfColliders", &ToggleRagdoll::listOfColliders)
        .Field("listOfBodies", &ToggleRagdoll::listOfBodies)
        .Field("mainCol", &ToggleRagdoll::mainCol)
        .Method("RagdollActive", &ToggleRagdoll::RagdollActive);
}

void ToggleRagdoll::RagdollActive() {
    // Empty list entries are skipped, so a missing limb does not stop the rest.
    for (const auto& collider : listOfColliders)
        if (engine::Collider* c = collider.Get()) c->SetEnabled(true);
    for (const auto& body : listOfBodies)
        if (engine::Rigidbody* b = body.Get()) b->SetIsKinematic(false);
    if (engine::Collider* main = mainCol.Get()) main->SetEnabled(false);
}

}  // namespace ZarvoGame
