/*
 * Turns a radius and the transform's scale into a Bullet sphere; both setters store their value
 * before calling ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/TypeBuilder.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

RS_DEFINE(SphereCollider, "engine") {
    type.Field("radius", &SphereCollider::radius_).Field("center", &SphereCollider::center_);
}

void SphereCollider::SetRadius(float radius) {
    radius_ = std::abs(radius);
    ShapeChanged();
}

void SphereCollider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale) const {
    // The floor of 1e-4 keeps a zero radius or scale from producing a zero-sized sphere.
    return std::make_unique<btSphereShape>(std::max(InnerRadius(scale), 1e-4f));
}

// The largest axis decides: radius 0.5 under scale (1, 3, 2) gives 1.5.
float SphereCollider::InnerRadius(const glm::vec3& scale) const {
    return std::abs(radius_) * std::max({scale.x, scale.y, scale.z});
}

}  // namespace engine
