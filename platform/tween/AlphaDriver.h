#pragma once
// Fades the alpha of a colour reached through a getter and a setter; red, green and blue are
// read fresh at each step, so another tween or code may change them meanwhile.

#include "platform/base/Color.h"
#include "platform/tween/TweenDriver.h"

#include <functional>

namespace engine {

class AlphaDriver final : public TweenDriver {
public:
    using Getter = std::function<Color()>;
    using Setter = std::function<void(const Color&)>;

    AlphaDriver(Getter getter, Setter setter, float alpha);

    void Start(Object* target, bool relative) override;
    void Apply(Object* target, const TweenFrame& frame) override;

private:
    Getter getter_;
    Setter setter_;
    float givenAlpha_;
    float start_ = 0.0f;
    float end_ = 0.0f;
};

}  // namespace engine
