/*
 * Creates both actors for the same Rigidbody; they differ only in their role.
 */
#include "platform/physics/BodyState.h"

#include "platform/physics/Rigidbody.h"

namespace engine {

BodyState::BodyState(Rigidbody& body)
    : solid(PhysicsActor::Role::Solid, &body, nullptr),
      trigger(PhysicsActor::Role::Trigger, &body, nullptr) {}

}  // namespace engine
