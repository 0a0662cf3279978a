#pragma once
// The standard easing curves (Penner's equations). Every curve maps 0 to 0 and 1 to 1;
// Back and Elastic leave [0, 1] in between, which is their point.

#include "platform/tween/Ease.h"

namespace engine {

class Easing {
public:
    /// Back's default overshoot.
    static constexpr float kDefaultOvershoot = 1.70158f;
    /// The curve `Ease::Unset` stands for.
    static constexpr Ease kDefault = Ease::OutQuad;

    /// Eased progress for `t` (clamped to [0, 1]). `overshoot` shapes the Back curves only.
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
};

}  // namespace engine
