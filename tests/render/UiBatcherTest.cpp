/*
 * Checks, without a GL context, how draw commands become quads and batches and how labels become
 * glyphs. Each test fills a UiDrawList or a label list, runs Build and compares the numbers that
 * come out. Fonts are loaded once for the suite and may be missing, in which case the checks that
 * need glyphs are skipped.
 */
#include "platform/render/LabelBuilder.h"
#include "platform/render/UiBatcher.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

class UiBatcherTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Holds null when no font could be loaded; the tests that need glyphs look at it before
        // they go on.
        fonts_ = FontLibrary::Create(FontLibrary::DefaultChoices(), nullptr).release();
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }
    static inline FontLibrary* fonts_ = nullptr;
    SpriteAtlas sprites_ = SpriteAtlas::CreateDefault();
    UiDrawList list_;
    UiBatcher batcher_;
};

TEST_F(UiBatcherTest, KeepsSubmissionOrderInOneBatchUntilTheClipChanges) {
    // The quads overlap and differ in colour, so each one can be recognised in the output and a
    // changed order would be noticed.
    list_.Rect({0, 0, 10, 10}, glm::vec4(1, 0, 0, 1));
    list_.Sprite({0, 0, 10, 10}, "coin");
    list_.Rect({0, 0, 10, 10}, glm::vec4(0, 1, 0, 1));
    list_.PushClip({5, 5, 100, 100});
    // The first clip spans 5 to 105 on both axes, the second x 50 to 150 and y 0 to 80. Their
    // overlap starts at (50, 5) and measures 55 by 75.
    list_.PushClip({50, 0, 100, 80});  // Nested: the intersection applies.
    list_.Rect({0, 0, 10, 10}, glm::vec4(0, 0, 1, 1));
    list_.PopClip();
    list_.PopClip();
    list_.PopClip();  // One too many: ignored.
    list_.Rect({0, 0, 10, 10}, glm::vec4(1, 1, 0, 1));
    batcher_.Build(list_, sprites_, nullptr);

    const auto& quads = batcher_.Quads();
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_EQ(quads[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(quads[1].shape.x, static_cast<float>(UiQuadKind::Sprite));
    EXPECT_EQ(quads[2].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(quads[3].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(quads[4].color, glm::vec4(1, 1, 0, 1));

    const auto& batches = batcher_.Batches();
    // Rectangles and atlas sprites share a batch. Only the clip splits them: three quads before
    // it, one inside it, one after it.
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].count, 3u);
    EXPECT_FALSE(batches[0].clipped);
    EXPECT_TRUE(batches[1].clipped);
    EXPECT_EQ(batches[1].count, 1u);
    EXPECT_EQ(batches[1].clip.x, 50.0f);
    EXPECT_EQ(batches[1].clip.y, 5.0f);
    EXPECT_EQ(batches[1].clip.width, 55.0f);
    EXPECT_EQ(batches[1].clip.height, 75.0f);
    EXPECT_FALSE(batches[2].clipped);
}

TEST_F(UiBatcherTest, ImagesOfDifferentTexturesSplitBatches) {
    list_.Image({0, 0, 10, 10}, TextureId{1});
    // A plain rectangle needs no image texture, so it joins the open batch. The third image uses
    // the same texture and joins too; only texture 2 starts a new one.
    list_.Rect({0, 0, 10, 10}, glm::vec4(1));
    list_.Image({0, 0, 10, 10}, TextureId{1});
    list_.Image({0, 0, 10, 10}, TextureId{2});
    list_.Image({0, 0, 10, 10}, TextureId{});  // No texture: nothing.
    batcher_.Build(list_, sprites_, nullptr);
    ASSERT_EQ(batcher_.Batches().size(), 2u);
    EXPECT_EQ(batcher_.Batches()[0].count, 3u);
    EXPECT_EQ(batcher_.Batches()[0].texture, TextureId{1});
    EXPECT_EQ(batcher_.Batches()[1].texture, TextureId{2});
}

TEST_F(UiBatcherTest, ClampsStylesAndSlicesSprites) {
    UiRectStyle style;
    style.cornerRadius = 500.0f;
    // Amount and origin are both out of range on purpose: 3.0 comes out as 1 and origin 9 as 3.
    style.fill = {UiFillMode::Radial, 3.0f, 9, false};
    list_.Rect({0, 0, 40, 20}, style);
    UiImageStyle sliced;
    sliced.sliced = true;
    list_.Sprite({0, 0, 300, 60}, "button", sliced);
    list_.Sprite({0, 0, 300, 60}, "button");
    list_.Sprite({0, 0, 300, 60}, "unknown");
    batcher_.Build(list_, sprites_, nullptr);
    // Four commands but three quads, as the unknown sprite adds none.
    ASSERT_EQ(batcher_.Quads().size(), 3u);
    // The short side is 20, so a radius of 500 becomes 10.
    EXPECT_EQ(batcher_.Quads()[0].shape.y, 10.0f) << "radius at most half the short side";
    EXPECT_EQ(batcher_.Quads()[0].fill.y, 1.0f);
    // One number carries both settings: the origin from 0 to 3, plus 4 when the fill runs
    // anticlockwise, here 7.
    EXPECT_EQ(batcher_.Quads()[0].fill.w, 3.0f + 4.0f) << "origin clamped to left, anticlockwise";
    EXPECT_EQ(batcher_.Quads()[1].slice.x, 30.0f) << "border at most half the height";
    EXPECT_EQ(batcher_.Quads()[2].slice.x, 0.0f);
}

TEST_F(UiBatcherTest, TextDrawsItsShadowFirstAndNeedsAFont) {
    TextStyle style;
    style.shadowColor = glm::vec4(0, 0, 0, 0.5f);
    style.shadowOffset = {0, 3};
    style.outlineWidth = 2.0f;
    list_.Text({0, 0, 200, 50}, "AB", style);
    batcher_.Build(list_, sprites_, nullptr);
    EXPECT_TRUE(batcher_.Quads().empty()) << "no font: text is skipped, nothing breaks";
    // Comes after the check without a font, so that part runs on machines with no font as well.
    if (!fonts_) GTEST_SKIP() << "no font installed";
    batcher_.Build(list_, sprites_, fonts_);
    const auto& quads = batcher_.Quads();
    // Two glyphs, each drawn twice. Both shadows come before both letters, so the shadow of B
    // cannot cover A. Quads 0 and 2 are the same letter, 3 units apart in y.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].color, style.shadowColor);
    EXPECT_EQ(quads[1].color, style.shadowColor);
    EXPECT_EQ(quads[2].color, style.color);
    EXPECT_EQ(quads[0].rect.y, quads[2].rect.y + 3.0f);
    EXPECT_LT(quads[2].shape.z, quads[2].shape.y) << "outline reaches past the glyph edge";
}

TEST_F(UiBatcherTest, LabelsFaceTheCameraOrLieOnTheirSurface) {
    if (!fonts_) GTEST_SKIP() << "no font installed";
    std::vector<TextLabel3D> labels;
    for (const char* text : {"12", "7", "5"}) labels.push_back(TextLabel3D{.text = text});
    labels[0].size = 2.0f;
    labels[1].facing = LabelFacing::Surface;
    labels[1].rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    labels[1].size = 1.0f;
    // Labels on top go behind the depth-tested ones in the output: "12" gives glyphs 0 and 1, "5"
    // glyph 2, and "7" glyph 3, although it was second in the list.
    labels[1].alwaysOnTop = true;
    LabelBuilder builder;
    // The two vectors are the camera's right and up. A label facing the camera takes them
    // multiplied by its size, so size 2 gives (0, 0, 2) and (0, 2, 0).
    builder.Build(labels, fonts_, glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    const auto& glyphs = builder.Glyphs();
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(builder.DepthTestedCount(), 3u);
    EXPECT_EQ(glm::vec3(glyphs[0].right), glm::vec3(0, 0, 2));
    EXPECT_EQ(glm::vec3(glyphs[0].up), glm::vec3(0, 2, 0));
    // Lying flat: its up runs along +Z, its face looks up.
    EXPECT_NEAR(glyphs[3].up.z, 1.0f, 1e-5f);
    EXPECT_NEAR(glyphs[3].right.x, 1.0f, 1e-5f);
    // Centred on the label's position.
    const float left = glyphs[0].rect.x, right = glyphs[1].rect.x + glyphs[1].rect.z;
    // The left edge of the first glyph and the right edge of the last cancel out when the text is
    // centred on 0.
    EXPECT_NEAR(left + right, 0.0f, 0.05f);
    // Reuses the filled builder: a build without a font must also clear the glyphs of the build
    // before it.
    builder.Build(labels, nullptr, glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
    EXPECT_TRUE(builder.Glyphs().empty());
}

}  // namespace
}  // namespace engine
