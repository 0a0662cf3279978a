// Fonts from the installed Debian packages, and text laid out the way it will be drawn.

#include "platform/render/FontLibrary.h"
#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

// Loads the fonts once for the whole suite, and the tests share them along with their atlas. The
// layout object is new for each test.
class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // The static pointer takes over ownership here, and TearDownTestSuite deletes it.
        fonts_ = FontLibrary::Create(FontLibrary::DefaultChoices(), &error).release();
        // Kept for SetUp, which gives it as the reason for skipping each test.
        if (!fonts_) error_ = error;
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }
    void SetUp() override {
        // A machine without the fonts skips these tests instead of failing them, and the test
        // bodies may use fonts_ without checking it.
        if (!fonts_) GTEST_SKIP() << error_;
    }
    std::vector<LaidOutGlyph> Lay(std::string_view text, TextStyle style, glm::vec2 origin, glm::vec2 size) {
        std::vector<LaidOutGlyph> glyphs;
        layout_.Layout(fonts_->Face(style.bold), fonts_->Atlas(), text, style, origin, size, glyphs);
        return glyphs;
    }
    // The ink of a glyph quad: the quad minus its distance-field margin.
    static float InkLeft(const LaidOutGlyph& g, float em) {
        // The range is a fraction of the em, so the margin taken off grows with the text size.
        return g.position.x + FontFace::DistanceRange() * em;
    }
    static float InkRight(const LaidOutGlyph& g, float em) {
        return g.position.x + g.size.x - FontFace::DistanceRange() * em;
    }

    static inline FontLibrary* fonts_ = nullptr;
    static inline std::string error_;
    TextLayout layout_;
};

TEST(FontLibraryTest, MissingFamiliesFailWithTheirPackageNames) {
    std::string error;
    const auto fonts = FontLibrary::Create({{"No Such Family 1", "Regular", "Bold", "fonts-nosuch"}}, &error);
    EXPECT_EQ(fonts, nullptr);
    EXPECT_NE(error.find("fonts-nosuch"), std::string::npos) << error;
}

TEST(FontLibraryTest, UnreadableFilesFailWithTheirPath) {
    std::string error;
    EXPECT_EQ(FontLibrary::FromFiles("/no/such/font.ttf", "/no/such/font.ttf", &error), nullptr);
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos) << error;
    // A readable text file on Debian, so the failure comes from its contents and not from a
    // missing path.
    EXPECT_EQ(FontFace::Load("/etc/hostname", &error), nullptr) << "not a font";
}

TEST_F(TextLayoutTest, AlignsWithinTheRectangle) {
    TextStyle style;
    style.size = 40.0f;
    const glm::vec2 origin(100.0f, 50.0f), size(300.0f, 80.0f);
    style.align = TextAlign::Left;
    auto left = Lay("HUH", style, origin, size);
    ASSERT_EQ(left.size(), 3u);
    // The slack allows for the small space a letter keeps beside its ink, since the H does not
    // start exactly at the edge.
    EXPECT_NEAR(InkLeft(left.front(), 40.0f), origin.x, 6.0f);
    style.align = TextAlign::Right;
    auto right = Lay("HUH", style, origin, size);
    EXPECT_NEAR(InkRight(right.back(), 40.0f), origin.x + size.x, 6.0f);
    style.align = TextAlign::Center;
    auto centre = Lay("HUH", style, origin, size);
    const float inkMiddle = (InkLeft(centre.front(), 40.0f) + InkRight(centre.back(), 40.0f)) * 0.5f;
    // HUH reads the same from both ends, so the side spaces cancel out and the limit can be
    // tighter than for the edges.
    EXPECT_NEAR(inkMiddle, origin.x + size.x * 0.5f, 3.0f);
    // Middle: capitals centred vertically (quads are symmetric around the ink).
    const float quadMiddle = centre.front().position.y + centre.front().size.y * 0.5f;
    EXPECT_NEAR(quadMiddle, origin.y + size.y * 0.5f, 2.0f);
}

TEST_F(TextLayoutTest, BreaksAtNewlinesAndWrapsAtSpaces) {
    TextStyle style;
    style.size = 20.0f;
    style.align = TextAlign::Left;
    // Counts lines by collecting glyph tops, where a top within 5 pixels of a known one belongs to
    // the same line. This works for text in capitals, whose tops nearly agree.
    auto baselines = [&](const std::vector<LaidOutGlyph>& glyphs) {
        std::vector<float> tops;
        for (const auto& g : glyphs)
            if (std::none_of(tops.begin(), tops.end(),
                             [&](float t) { return std::abs(t - g.position.y) < 5.0f; }))
                tops.push_back(g.position.y);
        return tops.size();
    };
    EXPECT_EQ(baselines(Lay("ONE\nTWO", style, {0, 0}, {500, 100})), 2u);
    const float wordWidth = fonts_->Measure("WORD", 20.0f, false).x;
    style.wrap = true;
    // At one and a half words wide, one word fits and two do not, so three words take three lines.
    const auto wrapped = Lay("WORD WORD WORD", style, {0, 0}, {wordWidth * 1.5f, 200});
    EXPECT_EQ(baselines(wrapped), 3u);
    // The extra 10 pixels cover the distance-field margin, which reaches past the ink of the last
    // letter.
    for (const auto& g : wrapped) EXPECT_LE(g.position.x + g.size.x, wordWidth * 1.5f + 10.0f);
    style.wrap = false;
    // The same narrow rectangle without wrapping: the text runs past its edge on one line.
    EXPECT_EQ(baselines(Lay("WORD WORD WORD", style, {0, 0}, {wordWidth * 1.5f, 200})), 1u);
}

TEST_F(TextLayoutTest, MeasureMatchesTheLaidOutWidth) {
    TextStyle style;
    style.size = 32.0f;
    style.bold = true;
    style.align = TextAlign::Left;
    // Left-aligned text from x = 0 makes the right ink edge of the last glyph equal to the width,
    // so the empty rectangle does not matter.
    const auto glyphs = Lay("1,250 coins", style, {0, 0}, {0, 0});
    ASSERT_FALSE(glyphs.empty());
    const glm::vec2 measured = fonts_->Measure("1,250 coins", 32.0f, true);
    EXPECT_NEAR(InkRight(glyphs.back(), 32.0f), measured.x, 4.0f);
    EXPECT_GT(measured.y, 32.0f * 0.9f);
    EXPECT_GT(fonts_->Measure("WWW", 32.0f, true).x, fonts_->Measure("iii", 32.0f, true).x);
    // The factor stays under 2 because a second line need not exactly double the height.
    EXPECT_GT(fonts_->Measure("A\nB", 32.0f, false).y, 1.8f * fonts_->Measure("A", 32.0f, false).y);
}

TEST_F(TextLayoutTest, LatinOneAndBrokenInputStillDraw) {
    TextStyle style;
    const auto accented = Lay("Ça coûte 5 €", style, {0, 0}, {400, 50});
    // Ç, û and € take several bytes each in UTF-8, so counting bytes instead of characters would
    // give 13.
    EXPECT_EQ(accented.size(), 9u);  // Every visible character, spaces excluded.
    for (const auto& g : accented) EXPECT_GT(g.size.x, 0.0f);
    // The literal is split because a hex escape takes in every hex digit after it, and the B would
    // become part of the number.
    const auto broken =
        Lay("A\xFF"
            "B",
            style, {0, 0}, {400, 50});
    EXPECT_EQ(broken.size(), 3u) << "the bad byte shows as a replacement mark";
    EXPECT_TRUE(Lay("", style, {0, 0}, {400, 50}).empty());
    style.size = 0.0f;
    // Text of size 0 lays out no glyphs, just like the empty string.
    EXPECT_TRUE(Lay("A", style, {0, 0}, {400, 50}).empty());
}

}  // namespace
}  // namespace engine
