/*
 * Constructor and destructor are defined here because the unique_ptr members need the complete
 * shape and actor types.
 */
#include "platform/physics/ColliderState.h"

#include "platform/physics/PhysicsActor.h"

#include <btBulletCollisionCommon.h>

namespace engine {

ColliderState::ColliderState() = default;
ColliderState::~ColliderState() = default;

}  // namespace engine
