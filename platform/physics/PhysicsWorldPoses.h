#pragma once
// Poses shared by the parts of PhysicsWorld (registration and the transform push): how a body,
// a collider inside a body and a static collider are placed in Bullet. Private to the physics
// world's sources.

#include "platform/core/Transform.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/Collider.h"

#include <LinearMath/btTransform.h>

namespace engine {

inline btTransform PoseOf(const Transform& t) {
    return MakeBulletTransform(t.position(), t.rotation());
}

/// A collider's pose in the frame of its body.
inline btTransform MemberPose(const Collider& collider, const glm::vec3& framePosition,
                              const glm::quat& frameRotation) {
    const Transform& t = collider.GetTransform();
    const glm::quat inverse = glm::inverse(frameRotation);
    return MakeBulletTransform(inverse * (t.TransformPoint(collider.LocalCenter()) - framePosition),
                               inverse * t.rotation());
}

/// The world pose of a static collider's shape: its transform moved to the collider's centre.
inline btTransform StaticPose(const Collider& collider) {
    const Transform& t = collider.GetTransform();
    return MakeBulletTransform(t.TransformPoint(collider.LocalCenter()), t.rotation());
}

}  // namespace engine
