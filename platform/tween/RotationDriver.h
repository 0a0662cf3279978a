#pragma once
// Turns a transform (world or local rotation) towards Euler angles in one of the RotateModes.

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/TweenDriver.h"

namespace engine {

class RotationDriver final : public TweenDriver {
public:
    RotationDriver(Transform& transform, bool local, const glm::vec3& eulerDegrees, RotateMode mode);

    void Start(Object* target, bool relative) override;
    void Apply(Object* target, const TweenFrame& frame) override;

private:
    glm::quat Read(const Transform& t) const { return local_ ? t.localRotation() : t.rotation(); }
    void Write(Transform& t, const glm::quat& q) const;

    Ref<Transform> transform_;
    bool local_;
    glm::vec3 givenEuler_;
    RotateMode mode_;
    glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 startEuler_{0.0f};
    glm::vec3 endEuler_{0.0f};
    glm::vec3 axis_{0.0f, 1.0f, 0.0f};  // Fast: the shortest turn as axis and angle
    float angle_ = 0.0f;
};

}  // namespace engine
