#pragma once
// A box of `size` around `center`, in the collider's local space (scaled by its transform).

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    RS_OBJECT(BoxCollider, Collider)
public:
    const glm::vec3& size() const { return size_; }
    /// Negative components count as their absolute value.
    void SetSize(const glm::vec3& size);
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    glm::vec3 LocalCenter() const override { return center_; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    float InnerRadius(const glm::vec3& scale) const override;

private:
    glm::vec3 size_{1.0f};
    glm::vec3 center_{0.0f};
};

}  // namespace engine
