#pragma once
// Adds an offset path (a punch or a shake) to a transform value that it reads at the start.

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/TransformChannels.h"
#include "platform/tween/TweenDriver.h"

#include <vector>

namespace engine {

class OffsetPathDriver final : public TweenDriver {
public:
    OffsetPathDriver(Transform& transform, TransformChannel channel, std::vector<glm::vec3> keys,
                     bool snapping);

    void Start(Object* target, bool relative) override;
    void Apply(Object* target, const TweenFrame& frame) override;
    const std::vector<glm::vec3>& keys() const { return keys_; }

private:
    Ref<Transform> transform_;
    TransformChannel channel_;
    std::vector<glm::vec3> keys_;
    bool snapping_;
    glm::vec3 start_{0.0f};
};

}  // namespace engine
