#pragma once
// Moves a transform to an end point along `jumps` arcs that rise `power` units above the line.

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenDriver.h"

namespace engine {

class JumpDriver final : public TweenDriver {
public:
    JumpDriver(Transform& transform, bool local, const glm::vec3& end, float power, int jumps, bool snapping);

    void Start(Object* target, bool relative) override;
    void Apply(Object* target, const TweenFrame& frame) override;

private:
    Ref<Transform> transform_;
    bool local_;
    glm::vec3 givenEnd_;
    float power_;
    int jumps_;
    bool snapping_;
    glm::vec3 start_{0.0f};
    glm::vec3 end_{0.0f};
};

}  // namespace engine
