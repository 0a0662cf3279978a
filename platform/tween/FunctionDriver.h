#pragma once
// Tweens any value reached through a getter and a setter (float, glm::vec3, Color...):
// the getter is read once at the start, the setter gets start + (end − start) × progress.
// The closures must stay valid while the tween runs; give the tween a target (SetTarget) to
// stop it when the object behind them is destroyed.

#include "platform/base/Color.h"
#include "platform/tween/TweenDriver.h"

#include <functional>
#include <type_traits>

namespace engine {

template <typename T>
class FunctionDriver final : public TweenDriver {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    FunctionDriver(Getter getter, Setter setter, const T& end)
        : getter_(std::move(getter)), setter_(std::move(setter)), givenEnd_(end) {}

    void Start(Object*, bool relative) override {
        start_ = getter_ ? getter_() : T{};
        end_ = relative ? Add(start_, givenEnd_) : givenEnd_;
    }
    void Apply(Object*, const TweenFrame& frame) override {
        if (!setter_) return;
        if constexpr (std::is_same_v<T, Color>) {
            setter_(Color(frame.Blend(start_.r, end_.r), frame.Blend(start_.g, end_.g),
                          frame.Blend(start_.b, end_.b), frame.Blend(start_.a, end_.a)));
        } else {
            setter_(frame.Blend(start_, end_));
        }
    }

private:
    static T Add(const T& a, const T& b) {
        if constexpr (std::is_same_v<T, Color>) {
            return Color(a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a);
        } else {
            return a + b;
        }
    }

    Getter getter_;
    Setter setter_;
    T givenEnd_;
    T start_{};
    T end_{};
};

}  // namespace engine
