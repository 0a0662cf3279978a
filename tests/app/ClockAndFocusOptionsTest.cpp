// --clock-offset and the script's application moments (focus lost and back, background and back).
#include "CommandLine.h"
#include "InputScript.h"

#include <gtest/gtest.h>

namespace ringshot {
namespace {

// The accepted range includes both ends: 3155760000 is 36525 days of 86400 seconds, and one second
// more is refused. The last two rows are the limits of a signed 64-bit number, which can be read
// as numbers yet lie far outside the range.
TEST(ClockOffsetOption, TakesWholeSecondsEitherWay) {
    const struct {
        const char* value;
        bool ok;
        long long seconds;
    } cases[] = {{"9030", true, 9030},
                 {"-600", true, -600},
                 {"0", true, 0},
                 {"1.5", false, 0},
                 {"soon", false, 0},
                 // A century either way, and not a second more: beyond it the clock's nanoseconds overflow.
                 {"3155760000", true, 3155760000},
                 {"-3155760000", true, -3155760000},
                 {"3155760001", false, 0},
                 {"-9223372036854775808", false, 0},
                 {"9223372036854775807", false, 0}};
    for (const auto& c : cases) {
        std::string error;
        auto options = ParseCommandLine({"--clock-offset", c.value}, error);
        ASSERT_EQ(options.has_value(), c.ok) << c.value << ": " << error;
        // A refused row has no options to dereference, so the loop moves on; the 0 in such rows is
        // a filler that is not compared.
        if (!c.ok) continue;
        EXPECT_EQ(options->clockOffsetSeconds, c.seconds) << c.value;
    }
    std::string error;
    // A number out of range and a missing value have separate messages, and the first quotes the
    // argument as it was given.
    EXPECT_FALSE(ParseCommandLine({"--clock-offset", "9223372036854775807"}, error));
    EXPECT_EQ(error,
              "--clock-offset needs at most 3155760000 seconds (a hundred years) either way, not "
              "\"9223372036854775807\"");
    EXPECT_FALSE(ParseCommandLine({"--clock-offset"}, error));
    EXPECT_EQ(error, "--clock-offset needs a number of seconds");
    EXPECT_NE(UsageText().find("--clock-offset"), std::string::npos);
}

TEST(InputScript, ReadsTheApplicationMoments) {
    std::string error;
    auto events = ParseInputScript("5 focus-lost\n6 focus-gained\n7 pause\n8 resume\n", error);
    // The two assertions end the test before a missing or short list is indexed.
    ASSERT_TRUE(events) << error;
    ASSERT_EQ(events->size(), 4u);
    EXPECT_EQ((*events)[0].kind, ScriptEvent::Kind::FocusLost);
    EXPECT_EQ((*events)[1].kind, ScriptEvent::Kind::FocusGained);
    EXPECT_EQ((*events)[2].kind, ScriptEvent::Kind::Pause);
    EXPECT_EQ((*events)[3].kind, ScriptEvent::Kind::Resume);
    // These events take nothing after their word, so a trailing word makes the whole script fail.
    EXPECT_FALSE(ParseInputScript("5 focus-lost now\n", error));
}

}  // namespace
}  // namespace ringshot
