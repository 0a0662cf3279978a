/*
 * Checks how a marked-up string is split into runs of uniformly styled text, and how a Text label
 * keeps the result. The table feeds strings to RichTextParser::Parse with a common base style and
 * compares the runs exactly; the last test goes through a label, whose colour and font size become
 * the base style.
 */
#include "platform/ui/RichTextParser.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine {

// Readable failures: "bold" {b 36 #ff0000ff}.
void PrintTo(const RichTextRun& run, std::ostream* os) {
    // GoogleTest finds this function through the namespace of its argument, so it stands in engine
    // and not in testing. A bold red x of size 36 prints as "x" {b 36 rgba(1,0,0,1)}.
    const Color& c = run.style.color;
    *os << '"' << run.text << "\" {" << (run.style.bold ? "b " : "") << run.style.size << " rgba(" << c.r
        << "," << c.g << "," << c.b << "," << c.a << ")}";
}

namespace testing {
namespace {

// White, size 36 and not bold: the style of text outside any tag. Plain and Bold take their
// defaults from it, so a case spells out only what its tags change.
const RichTextStyle kBase{Color::White(), 36.0f, false};
const Color kRed(1, 0, 0, 1);
const Color kBlue(0, 0, 1, 1);

RichTextRun Plain(const char* text, Color color = kBase.color, float size = kBase.size, bool bold = false) {
    return RichTextRun{text, RichTextStyle{color, size, bold}};
}
RichTextRun Bold(const char* text, Color color = kBase.color, float size = kBase.size) {
    return Plain(text, color, size, true);
}

struct MarkupCase {
    const char* name;
    const char* markup;
    std::vector<RichTextRun> runs;
};

class RichTextParsing : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(RichTextParsing, GivesTheStyledRuns) {
    EXPECT_EQ(RichTextParser::Parse(GetParam().markup, kBase), GetParam().runs) << GetParam().markup;
}

// A closing tag ends the innermost open tag of its own kind and brings back the value before it,
// so in "<b><color=#FF0000>x</b>y" the y is no longer bold but still red. Neighbouring runs of
// equal style are joined and empty ones vanish: "a<b></b>b" gives the single run "ab". A tag that
// is unknown, malformed or has nothing to close stays in the text as written. In an eight-digit
// colour the last two digits are alpha, 80 being 128 / 255.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParsing,
    ::testing::Values(
        MarkupCase{"Empty", "", {}}, MarkupCase{"Plain", "LEVEL 4", {Plain("LEVEL 4")}},
        MarkupCase{"BoldThenPlain", "<b>$100</b> each", {Bold("$100"), Plain(" each")}},
        MarkupCase{"NestedTagsStackAndUnwind",
                   "<b>a<color=#FF0000>b<size=20>c</size>d</color>e</b>f",
                   {Bold("a"), Bold("b", kRed), Bold("c", kRed, 20), Bold("d", kRed), Bold("e"), Plain("f")}},
        MarkupCase{"InnerColourWinsThenTheOuterReturns",
                   "<color=#ff0000>r<color=#0000FF>b</color>r</color>",
                   {Plain("r", kRed), Plain("b", kBlue), Plain("r", kRed)}},
        MarkupCase{"ColourWithAlpha",
                   "<color=#00FF0080>half</color>",
                   {Plain("half", Color(0, 1, 0, 128.0f / 255.0f))}},
        MarkupCase{"QuotedValueAndDecimalSize", "<color=\"#FF0000\"><size=12.5>x", {Plain("x", kRed, 12.5f)}},
        MarkupCase{"TagNamesIgnoreCase", "<B>x</b>", {Bold("x")}},
        MarkupCase{"OpenTagsRunToTheEnd", "<b>open", {Bold("open")}},
        MarkupCase{"EachClosingTagEndsItsOwnKind",
                   "<b><color=#FF0000>x</b>y</color>z",
                   {Bold("x", kRed), Plain("y", kRed), Plain("z")}},
        MarkupCase{"EqualStylesMerge", "a<b></b>b<b>c</b><b>d</b>", {Plain("ab"), Bold("cd")}},
        MarkupCase{"UnknownTagIsText", "<i>x</i>", {Plain("<i>x</i>")}},
        MarkupCase{"ShortColourIsText", "<color=#12>x</color>", {Plain("<color=#12>x</color>")}},
        MarkupCase{"NamedColourIsText", "<color=red>x", {Plain("<color=red>x")}},
        MarkupCase{
            "BadSizesAreText", "<size=abc>a<size=-3>b<size=0>c", {Plain("<size=abc>a<size=-3>b<size=0>c")}},
        MarkupCase{"ClosingWithNothingOpenIsText", "</b>x</size>", {Plain("</b>x</size>")}},
        MarkupCase{"UnclosedAngleIsText", "a<b", {Plain("a<b")}},
        MarkupCase{"ComparisonsAreText", "1 < 2 > 0", {Plain("1 < 2 > 0")}},
        MarkupCase{"DoubledAngleKeepsTheFirst", "<<b>x</b>", {Plain("<"), Bold("x")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextLabel, ParsesOncePerChangeAndCanShowTagsAsWritten) {
    TestWorld world;
    auto* label = world.Create("Price")->AddComponent<Text>();
    label->color = Color(1, 1, 0, 0.5f);
    label->fontSize = 40;
    label->SetText("<b>$</b>100");
    // Stops the test on a wrong count, since the next check indexes into the runs.
    ASSERT_EQ(label->Runs().size(), 2u);
    EXPECT_EQ(label->Runs()[0], Bold("$", Color(1, 1, 0, 1), 40))
        << "the label's alpha is applied when drawn";
    EXPECT_EQ(label->PlainText(), "$100");

    // The address of the run storage serves as evidence: if it is unchanged after the fade, the
    // label has kept its earlier runs.
    const RichTextRun* before = label->Runs().data();
    label->color.a = 0.1f;  // fading does not parse again
    EXPECT_EQ(label->Runs().data(), before);

    label->SetText("MAX LEVEL");
    EXPECT_EQ(label->Runs(), std::vector<RichTextRun>{Plain("MAX LEVEL", Color(1, 1, 0, 1), 40)});
    // Switched off before the new text is set, so the tags in it are kept as plain characters.
    label->richText = false;
    label->SetText("<b>x</b>");
    EXPECT_EQ(label->PlainText(), "<b>x</b>");
}

}  // namespace
}  // namespace testing
}  // namespace engine
