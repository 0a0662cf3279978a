/*
 * Checks two building blocks of text drawing: the signed distance field made from a glyph's
 * coverage, and the atlas that hands out room for glyphs. The field is compared pixel by pixel
 * with the exact distance to a disc, and the atlas is filled until it refuses.
 */
#include "platform/render/DistanceField.h"
#include "platform/render/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

TEST(DistanceFieldTest, MeasuresTheDistanceToADiscsEdgeWithSign) {
    // A disc of radius 10 output pixels, rasterised at 4x.
    constexpr int kOut = 48, kSuper = 4, kBig = kOut * kSuper;
    constexpr float kRadius = 10.0f, kRange = 8.0f;
    const float centre = kOut * 0.5f;
    std::vector<std::uint8_t> coverage(kBig * kBig);
    for (int y = 0; y < kBig; ++y)
        for (int x = 0; x < kBig; ++x) {
            // Takes the centre of each fine pixel and brings it to output pixels: x = 0 gives
            // 0.125 - 24 = -23.875.
            const float dx = (x + 0.5f) / kSuper - centre, dy = (y + 0.5f) / kSuper - centre;
            coverage[y * kBig + x] = std::sqrt(dx * dx + dy * dy) <= kRadius ? 255 : 0;
        }
    const std::vector<std::uint8_t> field =
        DistanceField::FromCoverage(coverage.data(), kBig, kBig, kSuper, kRange);
    ASSERT_EQ(field.size(), static_cast<std::size_t>(kOut * kOut));
    for (int y = 0; y < kOut; ++y) {
        for (int x = 0; x < kOut; ++x) {
            const float dx = x + 0.5f - centre, dy = y + 0.5f - centre;
            const float inside = kRadius - std::sqrt(dx * dx + dy * dy);  // Positive inside.
            // The edge maps to 127.5, and 8 pixels in or out reach 255 or 0. A point 4 pixels
            // inside gives 127.5 + 63.75 = 191.25.
            const float expected = std::clamp(127.5f + inside * 127.5f / kRange, 0.0f, 255.0f);
            // Within half an output pixel of the true distance.
            ASSERT_NEAR(field[y * kOut + x], expected, 0.5f * 127.5f / kRange + 1.0f) << x << "," << y;
        }
    }
}

TEST(GlyphAtlasTest, PacksWithoutOverlapUntilFull) {
    GlyphAtlas atlas(64, 64);
    std::vector<GlyphAtlas::Region> regions;
    while (auto region = atlas.Allocate(10, 12)) regions.push_back(*region);
    EXPECT_EQ(regions.size(), 20u);  // 5 x 4 cells of 11 x 13 (with the gap) fit in 64 x 64.
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const auto& a = regions[i];
        EXPECT_LE(a.x + a.width, 64);
        EXPECT_LE(a.y + a.height, 64);
        for (std::size_t j = i + 1; j < regions.size(); ++j) {
            const auto& b = regions[j];
            // Two regions are apart when one ends at or before the start of the other on either
            // axis. Touching edges pass, so this does not test the gap.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
    EXPECT_FALSE(atlas.Allocate(100, 1).has_value()) << "wider than the atlas";
    // An empty size gets no region either.
    EXPECT_FALSE(atlas.Allocate(0, 5).has_value());
}

}  // namespace
}  // namespace engine
