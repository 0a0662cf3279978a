/*
 * Makes a Bullet capsule from the radius, total height, axis and the scale passed in. The setters
 * store a value and then call ShapeChanged, while BuildShape and InnerRadius share ScaledRadius so
 * that both follow one radius rule.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/base/Log.h"
#include "platform/core/TypeBuilder.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

RS_DEFINE(CapsuleCollider, "engine") {
    type.Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_)
        .Field("center", &CapsuleCollider::center_);
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::abs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::abs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Warning("CapsuleCollider on '{}': direction must be 0 (X), 1 (Y) or 2 (Z), {} was refused",
                     GetSceneObject().Name(), direction);
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

float CapsuleCollider::ScaledRadius(const glm::vec3& scale) const {
    // direction_ is registered as a field too, and a value set that way would not pass
    // SetDirection's check.
    const int axis = std::clamp(direction_, 0, 2);
    // For axis 1 the indices are 2 and 0, so Z and X.
    const float other = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    return std::abs(radius_) * other;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale) const {
    const int axis = std::clamp(direction_, 0, 2);
    const float radius = std::max(ScaledRadius(scale), 1e-4f);
    // Bullet takes the length between the cap centres: height 2 and radius 0.5 at scale 1 leave 1,
    // while scale (2, 1, 1) makes the radius 1 and leaves 0, a sphere.
    const float cylinder = std::max(std::abs(height_) * scale[axis] - 2.0f * radius, 0.0f);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

float CapsuleCollider::InnerRadius(const glm::vec3& scale) const {
    // This holds for the sphere case too, as its radius is the same.
    return ScaledRadius(scale);
}

}  // namespace engine
