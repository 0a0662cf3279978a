/*
 * Tweens plain values through getter and setter lambdas, and checks how text is typed out.
 * Colours, vectors and floats live in locals of the tests, and the tweens read and write them by
 * reference while the fixture's world is stepped. Typing is tested at two levels: through
 * TypeText, by recording each string the setter receives, and directly on TextDriver, by comparing
 * its prefix for each number of visible characters.
 */
#include "TweenFixture.h"

#include "platform/tween/TextDriver.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

using ValueTweensTest = TweenFixture;

/// Something with a colour, as a renderer or a label would have.
struct Painted {
    Color color = Color(1, 0, 0, 1);
    Color Get() const { return color; }
    void Set(const Color& c) { color = c; }
};

TEST_F(ValueTweensTest, ColourTweensChangeTheColourAndFadeChangesOnlyTheAlpha) {
    Painted sign, glass;
    Tweens::ColorTo([&] { return sign.Get(); }, [&](const Color& c) { sign.Set(c); }, Color(0, 0, 1, 0.5f),
                    1.0f)
        .SetEase(Ease::Linear);
    Tweens::Fade([&] { return glass.Get(); }, [&](const Color& c) { glass.Set(c); }, 0.2f, 1.0f)
        .SetEase(Ease::Linear);
    Step(2);
    // Halfway between (1, 0, 0, 1) and (0, 0, 1, 0.5), with alpha mixed like the other channels.
    EXPECT_EQ(sign.color, Color(0.5f, 0, 0.5f, 0.75f));
    glass.color.g = 1.0f;  // someone else tints it meanwhile: the fade keeps that
    Step(2);
    EXPECT_EQ(sign.color, Color(0, 0, 1, 0.5f));
    // Green stays at 1 because the fade changes the alpha of the colour it currently reads, not of
    // a copy taken at the start.
    EXPECT_EQ(glass.color, Color(1, 1, 0, 0.2f));
}

TEST_F(ValueTweensTest, FadesStartFromTheCurrentAlphaAndALaterOneWins) {
    // Two fades in a row (a volume entering and leaving within the fade time) end at the later one.
    Painted wall;
    auto fade = [&](float alpha) {
        Tweens::Fade([&] { return wall.Get(); }, [&](const Color& c) { wall.Set(c); }, alpha, 0.75f);
    };
    fade(0.1f);
    Step();
    fade(1.0f);
    // For a while both fades write the same alpha. The first ends at 0.75 s and the second at 1 s,
    // so the second has the last word.
    Step(4);
    EXPECT_FLOAT_EQ(wall.color.a, 1.0f);
}

TEST_F(ValueTweensTest, VectorAndFloatTweensThroughAccessors) {
    glm::vec3 offset(0.0f);
    float volume = 1.0f;
    Tweens::To([&] { return offset; }, [&](const glm::vec3& v) { offset = v; }, glm::vec3(0, 8, -13), 0.5f);
    // The end is relative, so the volume goes from 1 to 1 - 0.5 = 0.5 and is at 0.75 after half
    // the time.
    Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, -0.5f, 0.5f)
        .SetRelative()
        .SetEase(Ease::Linear);
    Step();
    EXPECT_FLOAT_EQ(volume, 0.75f);
    Step();
    EXPECT_EQ(offset, glm::vec3(0, 8, -13));
    EXPECT_FLOAT_EQ(volume, 0.5f);
}

TEST_F(ValueTweensTest, TypingRevealsTheRightPrefix) {
    std::vector<std::string> shown;
    Tweens::TypeText([&](const std::string& s) { shown.push_back(s); }, "Hello", 1.0f);
    for (int i = 0; i < 5; ++i) world.Step(1, 0.2);
    // Each 0.2 s shows one more letter; the setter is called only when the text changes.
    EXPECT_EQ(shown, (std::vector<std::string>{"H", "He", "Hel", "Hell", "Hello"}));
    shown.clear();
    Tweens::TypeText([&](const std::string& s) { shown.push_back(s); }, "abcd", 1.0f);
    // Each letter takes 0.25 s, so the eight steps show 0, 1, 1, 2, 2, 3, 3 and 4 letters: five
    // different texts and five calls.
    for (int i = 0; i < 8; ++i) world.Step(1, 0.125);
    EXPECT_EQ(shown, (std::vector<std::string>{"", "a", "ab", "abc", "abcd"}))
        << "the first step clears the old text; no repeats between letters";
}

struct PrefixCase {
    const char* text;
    bool richText;
    std::vector<std::string> prefixes;  // for 0, 1, 2 ... visible characters
};

class TypingPrefixes : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(TypingPrefixes, CountVisibleCharactersOnly) {
    const PrefixCase& c = GetParam();
    // No setter is needed, since the driver is only asked for its counts and prefixes.
    TextDriver driver(nullptr, c.text, c.richText);
    // Prefixes include the empty one for 0 characters, hence the + 1. A mismatch must stop the
    // test before the loop asks for prefixes that do not exist.
    ASSERT_EQ(driver.VisibleCount() + 1, c.prefixes.size());
    for (std::size_t k = 0; k < c.prefixes.size(); ++k) EXPECT_EQ(driver.Prefix(k), c.prefixes[k]) << k;
}

// An opening tag appears together with the next letter and a closing tag waits for the letter
// after it, but the last prefix is the whole text, trailing tags included. A "<" that starts no
// tag counts as a character, as do all tag characters when rich text is off. The two bytes of a
// UTF-8 letter are never split.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypingPrefixes,
    ::testing::Values(
        PrefixCase{"abc", true, {"", "a", "ab", "abc"}},
        PrefixCase{"<b>ab</b>c", true, {"", "<b>a", "<b>ab", "<b>ab</b>c"}},
        PrefixCase{"<b>ab</b>", true, {"", "<b>a", "<b>ab</b>"}},
        PrefixCase{"<b>ab</b>",
                   false,
                   {"", "<", "<b", "<b>", "<b>a", "<b>ab", "<b>ab<", "<b>ab</", "<b>ab</b", "<b>ab</b>"}},
        PrefixCase{"a < b", true, {"", "a", "a ", "a <", "a < ", "a < b"}},
        PrefixCase{"h\xC3\xA9!", true, {"", "h", "h\xC3\xA9", "h\xC3\xA9!"}},
        PrefixCase{"12.5$", true, {"", "1", "12", "12.", "12.5", "12.5$"}}, PrefixCase{"", true, {""}}));

TEST_F(ValueTweensTest, TypingAnEmptyOrTagOnlyTextSetsItOnce) {
    std::vector<std::string> shown;
    // With no visible characters, prefix 0 is already the whole text, so the first step sets it
    // and the second finds nothing to change.
    Tweens::TypeText([&](const std::string& s) { shown.push_back(s); }, "<br>", 0.5f);
    Step(2);
    EXPECT_EQ(shown, std::vector<std::string>{"<br>"});
}

}  // namespace
}  // namespace engine::testing
