/*
 * Checks TerminalText against a table of raw strings and the text to be shown, where each rejected
 * byte becomes its own \xNN escape.
 */
#include "TerminalText.h"

#include <gtest/gtest.h>

namespace ringshot {
namespace {

TEST(TerminalText, ShowsControlsAndMalformedBytesAsHexAndKeepsTheRest) {
    // The literal before 31m is split because a hex escape would swallow the digits after it. The
    // explicit length 8 keeps the text beyond the embedded NUL.
    const std::pair<std::string, std::string> cases[] = {
        {"10 tap 0.5 0.5", "10 tap 0.5 0.5"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
        {"tab\there\r\n", "tab\\x09here\\x0D\\x0A"},
        {"caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x8e\xaf",
         "caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x8e\xaf"},  // UTF-8 stays
        {"\xc2\x9b"
         "31m",
         "\\xC2\\x9B31m"},                    // a C1 control sequence introducer
        {"\xff\xfe", "\\xFF\\xFE"},           // not UTF-8
        {"\xc3", "\\xC3"},                    // cut short
        {"\xe0\x80\xaf", "\\xE0\\x80\\xAF"},  // overlong
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // a surrogate
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7F"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(TerminalText(text), shown);
}

}  // namespace
}  // namespace ringshot
