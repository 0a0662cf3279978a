/*
 * Runs a table of byte strings through the UTF-8 decoder, valid and broken ones, and compares the
 * code points. Broken input must give replacement characters, and decoding must go on behind it.
 */
#include "platform/render/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Next moves position forward through its reference; the loop ends only because every call
// consumes at least one byte.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    std::size_t position = 0;
    while (position < text.size()) out += Utf8::Next(text, position);
    return out;
}

struct Case {
    const char* name;
    std::string input;
    std::u32string expected;
};

class Utf8Test : public ::testing::TestWithParam<Case> {};

TEST_P(Utf8Test, DecodesOrReplacesAndGoesOn) {
    EXPECT_EQ(Decode(GetParam().input), GetParam().expected);
}

constexpr char32_t R = Utf8::kReplacement;

// A sequence cut off by the end of the text gives one replacement per byte, while an overlong
// form, a surrogate or a value past U+10FFFF gives one for the whole sequence. After a bad
// continuation the "(" is kept. Some literals are split because a hex escape would swallow the
// digit or letter that follows.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Utf8Test,
    ::testing::Values(Case{"ascii", "Lv 4", U"Lv 4"},
                      Case{"latin1", "caf\xC3\xA9 \xC3\x9F", U"caf\u00E9 \u00DF"},
                      Case{"three_bytes",
                           "\xE2\x82\xAC"
                           "5",
                           U"\u20AC5"},
                      Case{"four_bytes", "\xF0\x9F\x8E\xAF", U"\U0001F3AF"},
                      Case{"truncated_at_end", "ok\xE2\x82", std::u32string(U"ok") + R + R},
                      Case{"stray_continuation",
                           "a\x80"
                           "b",
                           std::u32string(U"a") + R + U"b"},
                      Case{"bad_continuation", "\xC3(x", std::u32string(1, R) + U"(x"},
                      Case{"overlong_slash", "\xC0\xAF", std::u32string(1, R)},
                      Case{"surrogate", "\xED\xA0\x80", std::u32string(1, R)},
                      Case{"beyond_unicode", "\xF4\x90\x80\x80", std::u32string(1, R)},
                      Case{"latin1_byte_not_utf8", "\xE9t\xE9", std::u32string(1, R) + U"t" + R}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine
