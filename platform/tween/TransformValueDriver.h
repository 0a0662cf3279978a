#pragma once
// Moves or scales a transform from where it is to an end vector, on all axes or on one.

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/TransformChannels.h"
#include "platform/tween/TweenDriver.h"

namespace engine {

class TransformValueDriver final : public TweenDriver {
public:
    static constexpr unsigned kAllAxes = 0b111;
    /// `axes`: bit 0 = x, 1 = y, 2 = z; the other axes are left as they are at each step.
    TransformValueDriver(Transform& transform, TransformChannel channel, const glm::vec3& end,
                         unsigned axes = kAllAxes, bool snapping = false);

    void Start(Object* target, bool relative) override;
    void Apply(Object* target, const TweenFrame& frame) override;

private:
    Ref<Transform> transform_;
    TransformChannel channel_;
    glm::vec3 givenEnd_;
    unsigned axes_;
    bool snapping_;
    glm::vec3 start_{0.0f};
    glm::vec3 end_{0.0f};
};

}  // namespace engine
