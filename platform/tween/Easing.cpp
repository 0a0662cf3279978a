/*
 * Turns linear progress into eased progress with a single switch over the curves. The power curves
 * share three helpers that take the exponent, and the bounce curves are all built from OutBounce
 * by mirroring and halving. The in-out curves squeeze an ease-in into the first half and an
 * ease-out into the second, meeting at 0.5. Progress is clamped before any formula sees it.
 */
#include "platform/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness that touch 1 where they join, at 1/d, 2/d and 2.5/d. Each
// subtraction centres t on its arc, and the added constant is that arc's low point: at t = 1.5/d
// the result is 0.75, at 2/d it is back at 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Power(float t, int exponent) {
    float r = 1.0f;
    for (int i = 0; i < exponent; ++i) r *= t;
    return r;
}

float InPower(float t, int e) {
    return Power(t, e);
}
float OutPower(float t, int e) {
    // The ease-in turned about the centre: run it on the remaining time, then take the result from
    // 1.
    return 1.0f - Power(1.0f - t, e);
}
float InOutPower(float t, int e) {
    // The factor 2^(e-1) makes the first half reach 0.5 at the middle. With e = 2, t = 0.25 gives
    // 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? Power(2.0f, e - 1) * Power(t, e) : 1.0f - Power(-2.0f * t + 2.0f, e) / 2.0f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot) {
    // The circular curves need this: t above 1 would put a negative number under the square root.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Unset:
            // Recurses once, which holds only as long as kDefault is not Unset itself.
            return Evaluate(kDefault, t, overshoot);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            // The power alone gives 2^-10, about 0.001, at t = 0, so the end point is returned
            // exactly.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic: {
            // The formula only comes near 0 at t = 0, so both ends are returned as they are.
            if (t == 0.0f || t == 1.0f) return t;
            constexpr float c = 2.0f * kPi / 3.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
        }
        case Ease::OutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            constexpr float c = 2.0f * kPi / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            constexpr float c = 2.0f * kPi / 4.5f;
            return t < 0.5f
                       ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
                       : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f +
                             1.0f;
        }
        case Ease::InBack: {
            // One more than overshoot, so that the two terms differ by exactly 1 at t = 1. With
            // the default overshoot, t = 0.5 gives about 0.338 - 0.425 = -0.088, the dip below the
            // start.
            const float c3 = overshoot + 1.0f;
            return c3 * t * t * t - overshoot * t * t;
        }
        case Ease::OutBack: {
            const float c3 = overshoot + 1.0f;
            // u runs from -1 to 0, which mirrors InBack: t = 0.5 gives about 1.088.
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + overshoot * u * u;
        }
        case Ease::InOutBack: {
            const float c2 = overshoot * 1.525f;
            if (t < 0.5f) return (4.0f * t * t * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f;
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) / 2.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the listed enumerators, which then acts as Linear.
    return t;
}

}  // namespace engine
