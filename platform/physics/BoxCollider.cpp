/*
 * Makes a Bullet box from the stored size and the scale passed in. The setters store their value
 * first and then call ShapeChanged, while BuildShape and InnerRadius work from the current size at
 * each call.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/BulletConversions.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

RS_DEFINE(BoxCollider, "engine") {
    type.Field("size", &BoxCollider::size_).Field("center", &BoxCollider::center_);
}

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

void BoxCollider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) const {
    // btBoxShape takes half extents, and the lower bound keeps a flat box from having no
    // thickness.
    const glm::vec3 half = glm::max(0.5f * glm::abs(size_) * scale, glm::vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet keeps its margin inside the box: a thin wall gets a thin margin.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

float BoxCollider::InnerRadius(const glm::vec3& scale) const {
    const glm::vec3 half = 0.5f * glm::abs(size_) * scale;
    return std::min({half.x, half.y, half.z});
}

}  // namespace engine
