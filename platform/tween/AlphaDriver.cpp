/*
 * Reads the alpha once at the start, then writes blends towards the end alpha through the setter.
 */
#include "platform/tween/AlphaDriver.h"

namespace engine {

AlphaDriver::AlphaDriver(Getter getter, Setter setter, float alpha)
    : getter_(std::move(getter)), setter_(std::move(setter)), givenAlpha_(alpha) {}

void AlphaDriver::Start(Object*, bool relative) {
    start_ = getter_ ? getter_().a : 0.0f;
    // Relative from 0.25 with 0.5 given ends at 0.75.
    end_ = relative ? start_ + givenAlpha_ : givenAlpha_;
}

void AlphaDriver::Apply(Object*, const TweenFrame& frame) {
    if (!getter_ || !setter_) return;
    Color c = getter_();
    c.a = frame.Blend(start_, end_);
    setter_(c);
}

}  // namespace engine
