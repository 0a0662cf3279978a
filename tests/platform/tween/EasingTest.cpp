/*
 * Checks the easing curves by value and by shape. A table gives each Ease its value at the halfway
 * point, and one parameterised test checks that value together with both ends and the clamping.
 * Range then samples whole curves to see which ones leave the span from 0 to 1, and the last test
 * takes the names of the enum through a round trip. A new Ease needs a row in the table and a
 * higher count in that last test.
 */
#include "platform/base/EnumReflection.h"
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace engine::testing {
namespace {

struct EaseCase {
    Ease ease;
    // An In curve and its Out partner mirror each other, so their halfway values add up to 1, such
    // as 0.25 and 0.75 for Quad. The InOut curves all cross at 0.5.
    float atHalf;
};

class EaseKeyPoints : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseKeyPoints, StartsAtZeroEndsAtOneAndPassesTheHalfwayValue) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
    // Outside [0, 1] the input is clamped.
    EXPECT_NEAR(Easing::Evaluate(c.ease, -0.5f), 0.0f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 1.5f), 1.0f, 1e-6f);
}

// The power curves follow from 0.5 raised to the power: 0.5^3 = 0.125 for InCubic and 0.5^5 =
// 0.03125 for InQuint. InExpo gives the same 0.03125 as 2^-5. A negative value, or one above 1,
// belongs to a curve that overshoots.
INSTANTIATE_TEST_SUITE_P(
    AllEases, EaseKeyPoints,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::Unset, 0.75f},  // Unset is OutQuad
                      EaseCase{Ease::InSine, 0.2928932f}, EaseCase{Ease::OutSine, 0.7071068f},
                      EaseCase{Ease::InOutSine, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                      EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                      EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InQuart, 0.0625f},
                      EaseCase{Ease::OutQuart, 0.9375f}, EaseCase{Ease::InOutQuart, 0.5f},
                      EaseCase{Ease::InQuint, 0.03125f}, EaseCase{Ease::OutQuint, 0.96875f},
                      EaseCase{Ease::InOutQuint, 0.5f}, EaseCase{Ease::InExpo, 0.03125f},
                      EaseCase{Ease::OutExpo, 0.96875f}, EaseCase{Ease::InOutExpo, 0.5f},
                      EaseCase{Ease::InCirc, 0.1339746f}, EaseCase{Ease::OutCirc, 0.8660254f},
                      EaseCase{Ease::InOutCirc, 0.5f}, EaseCase{Ease::InElastic, -0.015625f},
                      EaseCase{Ease::OutElastic, 1.015625f}, EaseCase{Ease::InOutElastic, 0.5f},
                      EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
                      EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InBounce, 0.234375f},
                      EaseCase{Ease::OutBounce, 0.765625f}, EaseCase{Ease::InOutBounce, 0.5f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) {
        return std::string(EnumInfo<Ease>::Name(info.param.ease));
    });

/// Lowest and highest value of a curve, sampled finely.
std::pair<float, float> Range(Ease ease, float overshoot = Easing::kDefaultOvershoot) {
    // The limits start far outside what a curve reaches, so the first sample replaces both.
    float lo = 1e9f, hi = -1e9f;
    // The 1001 samples include both ends. A peak between two samples can be missed by a little, so
    // the limits in the tests leave some room.
    for (int i = 0; i <= 1000; ++i) {
        const float v = Easing::Evaluate(ease, i / 1000.0f, overshoot);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return {lo, hi};
}

TEST(EasingTest, BackAndElasticOvershootWhileBounceAndThePowersStayInside) {
    EXPECT_GT(Range(Ease::OutBack).second, 1.05f) << "OutBack passes its end before settling";
    EXPECT_LT(Range(Ease::InBack).first, -0.05f) << "InBack pulls back below its start first";
    // The halfway value in the table, 1.015625, would not pass this limit; the high peak lies
    // elsewhere on the curve, which is why it is sampled.
    EXPECT_GT(Range(Ease::OutElastic).second, 1.1f);
    EXPECT_LT(Range(Ease::InElastic).first, -0.1f);
    for (Ease ease : {Ease::OutBounce, Ease::InBounce, Ease::InOutBounce, Ease::InOutQuad, Ease::OutExpo}) {
        const auto [lo, hi] = Range(ease);
        // The small margin allows for float rounding at the ends, not for a real overshoot.
        EXPECT_GE(lo, -1e-6f) << EnumInfo<Ease>::Name(ease);
        EXPECT_LE(hi, 1.0f + 1e-6f) << EnumInfo<Ease>::Name(ease);
    }
    // A larger overshoot swings further; 0 removes it.
    EXPECT_GT(Range(Ease::OutBack, 4.0f).second, Range(Ease::OutBack).second);
    // With no overshoot the Back formula is left with its cubic term alone, which ends at 1
    // without passing it.
    EXPECT_LE(Range(Ease::OutBack, 0.0f).second, 1.0f + 1e-6f);
}

TEST(EasingTest, BounceTouchesDownBeforeEndingAtOne) {
    // OutBounce lands (reaches 1) at the end of each bounce: 1/2.75, 2/2.75 and 2.5/2.75 ahead of the end.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBounce, 2.0f / 2.75f), 1.0f, 1e-5f);
    // This is the middle between the first two landings, where the curve dips to 0.75.
    EXPECT_LT(Easing::Evaluate(Ease::OutBounce, 1.5f / 2.75f), 0.8f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutBounce, 1.0f), 1.0f);
}

TEST(EasingTest, EveryEaseIsNamedForContent) {
    // Each name must parse back to its own value, since content refers to an ease by name.
    for (const auto& member : EnumInfo<Ease>::Members())
        EXPECT_EQ(EnumInfo<Ease>::Parse(member.name), static_cast<Ease>(member.value));
    EXPECT_EQ(EnumInfo<Ease>::Parse("OutBack"), Ease::OutBack);
    EXPECT_EQ(EnumInfo<Ease>::Members().size(), 32u);
}

}  // namespace
}  // namespace engine::testing
