#include "utilities/NumberExtensions.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace ZarvoGame::Utilities::Extensions {
namespace {

struct FloatCase {
    float number, xMin, xMax, yMin, yMax;
    bool clamp;
    float expected;
};

TEST(NumberExtensionsTest, FloatRemapTable) {
    const std::vector<FloatCase> cases{
        {5, 0, 10, 0, 100, false, 50},  {15, 0, 10, 0, 100, false, 150},  // no clamping unless asked
        {15, 0, 10, 0, 100, true, 100}, {-5, 0, 10, 0, 100, true, 0},
        {5, 3, 3, 0, 100, false, 5},    // empty input range passes the number through
        {5, 10, 0, 0, 100, false, 5},   // reversed input range too
        {50, 10, 0, 0, 20, true, 20},   // ...and the clamp then sees the number itself
        {2, 0, 10, 100, 0, true, 100},  // reversed output: below yMin gives yMin ...
        {-2, 0, 10, 100, 0, true, 0},   // ... anything else yMax
        {8, 0, 10, 100, 0, true, 100},  {8, 0, 10, 100, 0, false, 20},
    };
    for (const FloatCase& c : cases)
        EXPECT_FLOAT_EQ(NumberExtensions::Remap(c.number, c.xMin, c.xMax, c.yMin, c.yMax, c.clamp),
                        c.expected)
            << c.number << " in [" << c.xMin << "," << c.xMax << "] -> [" << c.yMin << "," << c.yMax << "]"
            << (c.clamp ? " clamped" : "");
}

TEST(NumberExtensionsTest, IntegerRemapTruncatesTowardZero) {
    EXPECT_EQ(NumberExtensions::Remap(1, 0, 3, 0, 10), 3);
    EXPECT_EQ(NumberExtensions::Remap(-1, 0, 3, 0, 10), -3);
    EXPECT_EQ(NumberExtensions::Remap(-1, 0, 3, 0, 10, true), 0);
    EXPECT_EQ(NumberExtensions::Remap(9, 0, 3, 0, 10, true), 10);
    EXPECT_EQ(NumberExtensions::Remap(9, 3, 3, 0, 10), 9);
    // Outside the int range the result saturates instead of being undefined.
    EXPECT_EQ(NumberExtensions::Remap(2147483647, 0, 1, 0, 2147483647), 2147483647);
}

TEST(NumberExtensionsTest, DoubleRemapCarriesSinglePrecisionOnly) {
    const double a = NumberExtensions::Remap(0.1, 0.0, 1.0, 0.0, 1.0);
    const double b = NumberExtensions::Remap(0.1 + 1e-12, 0.0, 1.0, 0.0, 1.0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, static_cast<double>(0.1f));
    EXPECT_DOUBLE_EQ(NumberExtensions::Remap(15.0, 0.0, 10.0, 0.0, 100.0, true), 100.0);
}

TEST(NumberExtensionsTest, MixedArgumentsPickTheFormOfTheirCommonType) {
    // The touch controller's use: a float distance scaled from a 1080-pixel to a 540-pixel screen.
    const auto scaled = NumberExtensions::Remap(500.0f, 0, 1080, 0, 540);
    static_assert(std::is_same_v<decltype(scaled), const float>);
    EXPECT_FLOAT_EQ(scaled, 250.0f);
    static_assert(std::is_same_v<decltype(NumberExtensions::Remap(1.0, 0, 3, 0, 10)), double>);
    static_assert(std::is_same_v<decltype(NumberExtensions::Remap(1, 0, 3, 0, 10)), int>);
}

}  // namespace
}  // namespace ZarvoGame::Utilities::Extensions
