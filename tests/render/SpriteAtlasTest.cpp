/*
 * Checks the sprite atlas on the CPU, without a window. The helpers turn a sprite's stored
 * rectangle and the premultiplied bytes back into plain colours, and the tests use them to look
 * for missing, empty or wrongly coloured artwork. A small atlas built by hand covers the refusals
 * when sprites are added.
 */
#include "platform/render/SpriteAtlas.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Straight-alpha colour at a point of a sprite, from the premultiplied atlas.
glm::vec4 SpritePixel(const SpriteAtlas& atlas, SpriteId id, float u, float v) {
    // The uv holds the left, top, right and bottom edges as fractions of the atlas, so u and v
    // from 0 up to just below 1 run across this sprite alone.
    const SpriteInfo& info = atlas.Info(id);
    const int x = static_cast<int>((info.uv.x + (info.uv.z - info.uv.x) * u) * atlas.Width());
    const int y = static_cast<int>((info.uv.y + (info.uv.w - info.uv.y) * v) * atlas.Height());
    const std::uint8_t* p = atlas.Pixels() + (static_cast<std::size_t>(y) * atlas.Width() + x) * 4;
    const float a = p[3] / 255.0f;
    // Dividing by alpha undoes the premultiplication: a byte of 64 at alpha 128 is 0.25 / 0.5,
    // about 0.5. Zero alpha has no colour to recover and would divide by zero.
    return a > 0.0f ? glm::vec4(p[0] / 255.0f / a, p[1] / 255.0f / a, p[2] / 255.0f / a, a) : glm::vec4(0.0f);
}

// Mean alpha over a 32x32 grid of cell centres: 0 for an empty sprite, 1 for a solid square.
float Coverage(const SpriteAtlas& atlas, SpriteId id) {
    float sum = 0.0f;
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j) sum += SpritePixel(atlas, id, (i + 0.5f) / 32.0f, (j + 0.5f) / 32.0f).a;
    return sum / (32.0f * 32.0f);
}

TEST(SpriteAtlasTest, DefaultAtlasHasEveryUiSpritePainted) {
    const SpriteAtlas atlas = SpriteAtlas::CreateDefault();
    for (const char* name :
         {"coin", "hand", "tap", "gear", "check", "cross", "button", "star", "circle", "ring", "dot"}) {
        const SpriteId id = atlas.Find(name);
        ASSERT_TRUE(id.Valid()) << name;
        const float coverage = Coverage(atlas, id);
        EXPECT_GT(coverage, 0.08f) << name << " is nearly empty";
        EXPECT_LT(coverage, 0.98f) << name << " fills its whole square";
        EXPECT_EQ(SpritePixel(atlas, id, 0.01f, 0.01f).a, 0.0f) << name << " corner should be clear";
    }
    EXPECT_FALSE(atlas.Find("spinner").Valid());
}

TEST(SpriteAtlasTest, TintableSpritesAreWhiteAndTheCoinIsGold) {
    const SpriteAtlas atlas = SpriteAtlas::CreateDefault();
    for (const char* name : {"check", "cross", "gear", "circle"}) {
        const SpriteId id = atlas.Find(name);
        const glm::vec4 c = SpritePixel(atlas, id, 0.5f, name == std::string("gear") ? 0.2f : 0.5f);
        EXPECT_GT(c.a, 0.9f) << name;
        EXPECT_GT(std::min({c.r, c.g, c.b}), 0.95f) << name;
    }
    const glm::vec4 coin = SpritePixel(atlas, atlas.Find("coin"), 0.5f, 0.85f);
    EXPECT_GT(coin.r, coin.g);
    EXPECT_GT(coin.g, coin.b + 0.3f);
    EXPECT_GT(atlas.Info(atlas.Find("button")).sliceBorder, 0.0f)
        << "buttons keep their corners when stretched";
}

TEST(SpriteAtlasTest, RefusesDuplicateNamesAndOverflow) {
    // Two 40 pixel sprites leave 20 of the 100 pixels on each axis for gutters; a third would need
    // 120. The refused duplicate must not use up one of the four places.
    SpriteAtlas atlas(100, 100);
    const SpriteCanvas canvas(40, 40);
    EXPECT_TRUE(atlas.Add("a", canvas).Valid());
    EXPECT_FALSE(atlas.Add("a", canvas).Valid());
    EXPECT_TRUE(atlas.Add("b", canvas).Valid());
    EXPECT_TRUE(atlas.Add("c", canvas).Valid());
    EXPECT_TRUE(atlas.Add("d", canvas).Valid());
    EXPECT_FALSE(atlas.Add("e", canvas).Valid()) << "a 100x100 atlas holds four 40x40 sprites with gutters";
    EXPECT_EQ(atlas.Names().size(), 4u);
}

}  // namespace
}  // namespace engine
