#pragma once
// A sphere of `radius` around `center`; the radius scales with the largest axis of the transform.

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    RS_OBJECT(SphereCollider, Collider)
public:
    float radius() const { return radius_; }
    /// Negative values count as their absolute value.
    void SetRadius(float radius);
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    glm::vec3 LocalCenter() const override { return center_; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    float InnerRadius(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;
    glm::vec3 center_{0.0f};
};

}  // namespace engine
