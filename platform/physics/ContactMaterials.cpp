/*
 * Answers for a pair of colliders by passing their layer bits to ColliderState and their materials
 * to PhysicMaterial; nothing is cached here.
 */
#include "platform/physics/ContactMaterials.h"

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderState.h"

namespace engine {

bool ContactMaterials::LayersCollide(const Collider& a, const Collider& b) {
    // Both directions must agree: each collider's mask has to contain the other's layer bit.
    return ColliderState::Interact(a.physicsState(), b.physicsState());
}

float ContactMaterials::Friction(const Collider& a, const Collider& b) {
    return PhysicMaterial::CombinedFriction(a.material(), b.material());
}

float ContactMaterials::Bounciness(const Collider& a, const Collider& b) {
    return PhysicMaterial::CombinedBounciness(a.material(), b.material());
}

}  // namespace engine
