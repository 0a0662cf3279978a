#pragma once
// Switches a jointed figure from animated to simulated, once: the limb colliders come on, the
// limb bodies start obeying physics, and the collider of the whole figure goes off.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <vector>

namespace ZarvoGame {

class ToggleRagdoll : public engine::Behaviour {
    RS_OBJECT(ToggleRagdoll, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::Collider>> listOfColliders;
    std::vector<engine::Ref<engine::Rigidbody>> listOfBodies;
    engine::Ref<engine::Collider> mainCol;

    void RagdollActive();
};

}  // namespace ZarvoGame
