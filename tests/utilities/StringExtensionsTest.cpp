/*
 * Exercises cutting strings, taking the text between anchors, filling {Name} placeholders and
 * emptying tag pairs. Strings are UTF-8 bytes, yet Truncate counts its length in UTF-16 units, so
 * byte counts and lengths differ beyond ASCII. For placeholders, values are registered by name in
 * a NamedMembers object that ToString looks up while it fills the text. A format after the colon
 * is applied with the FormatProvider, while a bare name gives the value's own text form.
 */
#include "utilities/StringExtensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ZarvoGame::Utilities::Extensions {
namespace {

// Returns the text of the std::invalid_argument that `call` raises, or an empty string when it
// returns normally. Other exception types pass through and fail the test.
std::string ArgumentMessage(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "";
}

TEST(StringExtensionsTest, TruncateCountsCodeUnitsAndNeverSplitsACharacter) {
    EXPECT_EQ(StringExtensions::Truncate("abcdef", 3), "abc");
    EXPECT_EQ(StringExtensions::Truncate("abcdef", 6), "abcdef");
    EXPECT_EQ(StringExtensions::Truncate("abcdef", 60), "abcdef");
    EXPECT_EQ(StringExtensions::Truncate("", 2), "");
    // Empty text accepts even a negative length, while the same -1 raises for "abc" at the end of
    // this test.
    EXPECT_EQ(StringExtensions::Truncate("", -1), "");
    EXPECT_EQ(StringExtensions::Truncate("h\xC3\xA9llo", 2), "h\xC3\xA9");  // "é" is one unit, two bytes
    // A character beyond the basic plane is two units; cutting between them drops it whole.
    EXPECT_EQ(StringExtensions::Truncate("a\xF0\x9F\x98\x80"
                                         "b",
                                         2),
              "a");
    // One unit for "a" and two for the next character make three, so it now fits whole. The
    // literal is split because "b" is a hex digit and would otherwise be read as part of the \x80
    // escape.
    EXPECT_EQ(StringExtensions::Truncate("a\xF0\x9F\x98\x80"
                                         "b",
                                         3),
              "a\xF0\x9F\x98\x80");
    EXPECT_THROW(StringExtensions::Truncate("abc", -1), std::out_of_range);
}

TEST(StringExtensionsTest, SubstringBetweenAnchors) {
    EXPECT_EQ(StringExtensions::Substring("key=[value]", "[", "]"), "value");
    // A left-out first anchor means the start of the text, and a left-out last anchor means its
    // end.
    EXPECT_EQ(StringExtensions::Substring("key=[value]", {}, "]"), "key=[value");
    EXPECT_EQ(StringExtensions::Substring("key=[value]", "="), "[value]");
    EXPECT_EQ(StringExtensions::Substring("key=[value]"), "key=[value]");
    // The end anchor is searched after the first anchor only.
    EXPECT_EQ(StringExtensions::Substring("]a[b]", "[", "]"), "b");
    // Ignoring case applies to both anchors: "<b>" finds "<B>" and "</B>" finds "</b>".
    EXPECT_EQ(
        StringExtensions::Substring("Name: <B>x</b>", "<b>", "</B>", StringComparison::OrdinalIgnoreCase),
        "x");
}

TEST(StringExtensionsTest, SubstringWithABadAnchorRaisesItsFixedMessage) {
    // The prefix tells the two failures apart, so each row also checks which anchor was reported.
    const std::string first = "from: Failed to find an instance of the first anchor";
    const std::string last = "until: Failed to find an instance of the last anchor";
    struct Case {
        const char* text;
        const char* from;
        const char* until;
        StringComparison comparison;
        std::string message;
    };
    const std::vector<Case> cases{
        {"key=[value]", "(", "]", StringComparison::InvariantCulture, first},
        {"key=[value]", "[", ")", StringComparison::InvariantCulture, last},
        {"a]b[c", "[", "]", StringComparison::InvariantCulture, last},  // "]" only before the first anchor
        {"key=[value]", "", "}", StringComparison::Ordinal, last},
        {"KEY", "k", "", StringComparison::Ordinal, first},  // case matters unless told otherwise
        {"", "x", "", StringComparison::InvariantCulture, first},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            ArgumentMessage([&] { StringExtensions::Substring(c.text, c.from, c.until, c.comparison); }),
            c.message)
            << "'" << c.text << "' from '" << c.from << "' until '" << c.until << "'";
}

TEST(StringExtensionsTest, ToStringFillsPlaceholdersFromNamedMembers) {
    NamedMembers player;
    player.Property("Name", "Ann").Field("Score", 2.5f);
    // A name that is not registered is no error: {Missing} stays in the output exactly as written.
    EXPECT_EQ(StringExtensions::ToString(player, "Hi {Name}, {Score:F1} pts {Missing}!"),
              "Hi Ann, 2.5 pts {Missing}!");
    EXPECT_EQ(StringExtensions::ToString(player, "no placeholders"), "no placeholders");
    // No escapes: "{}" and a lone "{" are plain text; "{{Name}" reads the member "{Name".
    EXPECT_EQ(StringExtensions::ToString(player, "{} {{Name} {Name"), "{} {{Name} {Name");
    EXPECT_EQ(StringExtensions::ToString(player, "{Name}{Name}"), "AnnAnn");

    FormatProvider comma;
    comma.decimalSeparator = ",";
    EXPECT_EQ(StringExtensions::ToString(player, "{Score:F2}", comma), "2,50");
    EXPECT_EQ(StringExtensions::ToString(player, "{Score}", comma),
              "2.5");  // own text form ignores the culture
}

TEST(StringExtensionsTest, ToStringReadsPropertiesBeforeFieldsAndReadsLiveValues) {
    int lives = 3;
    NamedMembers members;
    // The field is registered first, so the property wins by its kind and not by the order of the
    // calls.
    members.Field("Title", "field").Property("Title", "property");
    // The lambda runs when ToString reads the member, so the later change to 5 is seen. It refers
    // to `lives`, which must therefore outlive the reads.
    members.Property("Lives", [&] { return NamedMembers::ToMemberValue(lives); });
    lives = 5;
    EXPECT_EQ(StringExtensions::ToString(members, "{Title}: {Lives} {Lives:D3}"), "property: 5 005");
}

TEST(StringExtensionsTest, ToStringRaisesForAbsentValuesAndFormatsTheValueCannotTake) {
    NamedMembers members;
    members.Property("Nothing", nullptr).Property("Name", "Ann").Property("Alive", true).Property("Count", 4);
    // A registered member without a value raises, unlike an unknown name, which is left in the
    // text.
    EXPECT_THROW(StringExtensions::ToString(members, "{Nothing}"), std::invalid_argument);
    EXPECT_THROW(StringExtensions::ToString(members, "{Name:F2}"), std::invalid_argument);
    EXPECT_THROW(StringExtensions::ToString(members, "{Alive:D}"), std::invalid_argument);
    EXPECT_THROW(StringExtensions::ToString(members, "{Count:0.00}"), std::invalid_argument);
    // The same two members work without a format, so it was the format that made them raise above.
    EXPECT_EQ(StringExtensions::ToString(members, "{Alive} {Count}"), "True 4");
}

TEST(StringExtensionsTest, RemoveBetweenEmptiesEachPairFromTheRight) {
    struct Case {
        const char* source;
        const char* start;
        const char* end;
        const char* expected;
    };
    // Matching starts at the rightmost end tag and takes the nearest start tag to its left. In
    // "[[x]]" the last "]" pairs with the second "[", so "x]" is removed and "[[]" remains. An
    // empty end tag matches at the end of the text, which is why "xyz" goes, while an empty start
    // tag matches directly before "</b>" and leaves nothing to remove.
    const std::vector<Case> cases{
        {"a<b>x</b>c<b>y</b>d", "<b>", "</b>", "a<b></b>c<b></b>d"},
        {"<b>1<b>2</b>", "<b>", "</b>", "<b>1<b></b>"},  // the end tag pairs with the nearest start
        {"<b>1</b>2</b>", "<b>", "</b>", "<b></b>"},     // what lies between may hold an end tag
        {"(a.b)*(c)", "(", ")", "()*()"},                // tags are literal text, not patterns
        {"<b>x\ny</b> <b>z</b>", "<b>", "</b>", "<b>x\ny</b> <b></b>"},  // not across a line break
        {"no tags", "<b>", "</b>", "no tags"},
        {"[[x]]", "[", "]", "[[]"},
        {"abc", "", "", "abc"},  // empty tags only match empty text
        {"a<b>xyz", "<b>", "", "a<b>"},
        {"xy</b>z", "", "</b>", "xy</b>z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringExtensions::RemoveBetween(c.source, c.start, c.end), c.expected) << c.source;
}

}  // namespace
}  // namespace ZarvoGame::Utilities::Extensions
