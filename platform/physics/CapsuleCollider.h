#pragma once
// A capsule along one local axis (`direction`: 0 = X, 1 = Y, 2 = Z) of total `height`, ends
// included. The radius scales with the larger of the two other axes, the height with its own;
// a height below two radii makes a sphere.

#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
    RS_OBJECT(CapsuleCollider, Collider)
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    /// Values outside 0..2 are refused with a warning.
    void SetDirection(int direction);
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    glm::vec3 LocalCenter() const override { return center_; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    float InnerRadius(const glm::vec3& scale) const override;

private:
    float ScaledRadius(const glm::vec3& scale) const;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
    glm::vec3 center_{0.0f};
};

}  // namespace engine
