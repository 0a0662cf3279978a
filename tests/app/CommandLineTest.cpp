/*
 * Checks the two parsers that tell the program what to do: one for command-line options, one for
 * scripts of timed input. Both return a result that tests false on failure and put the reason in
 * an error string. Successful parses are asserted before their fields are read, while refused
 * input is listed in tables with the exact message expected, so rewording a message means updating
 * its row here.
 */
#include "CommandLine.h"
#include "InputScript.h"

#include <gtest/gtest.h>

namespace ringshot {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto options = ParseCommandLine({"--headless", "--frames", "120", "--data-dir", "/tmp/d", "--seed", "42",
                                     "--remote-config", "r.json", "--log", "l.txt", "--scene", "Game",
                                     "--script", "s.txt", "--dump-state", "d.json", "--screenshot", "p.png"},
                                    error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 120);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->scene, "Game");
    EXPECT_EQ(options->dumpState, "d.json");
}

// A word that looks like an option is not taken as a scene name, so --scene followed by --headless
// reports a missing value. The -1 after --seed is taken as its value and then refused as a number.
TEST(CommandLine, BadArgumentsAreRefusedWithAReason) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--frames", "ten"}, "--frames needs a positive number of frames, not \"ten\""},
        {{"--frames", "0"}, "--frames needs a positive number of frames, not \"0\""},
        {{"--seed", "-1"}, "--seed needs a non-negative whole number, not \"-1\""},
        {{"--scene", "--headless"}, "--scene needs a scene name"},
        {{"--fly"}, "unknown option \"--fly\" (see --help)"},
    };
    for (const auto& [args, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ParseCommandLine(args, error));
        EXPECT_EQ(error, expected);
    }
}

TEST(CommandLine, HelpNamesEveryOption) {
    const std::string usage = UsageText();
    // The search is for a substring, so it proves that each option is mentioned, not how it is
    // described.
    for (const char* option : {"--headless", "--frames", "--data-dir", "--seed", "--remote-config", "--log",
                               "--scene", "--script", "--dump-state", "--screenshot", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(InputScript, ParsesEveryEventKind) {
    std::string error;
    // Nine lines give seven events: the comment line and the blank one yield nothing, and text
    // after # is dropped from the hold line. The hold also shows that the screen edges 0 and 1 are
    // valid coordinates.
    auto events = ParseInputScript(
        "# warm up\n\n10 tap 0.5 0.25\n20 hold 0 1 30 # long\n30 press NextButton\n40 key Space\n41 key "
        "a\n42 key 7\n50 quit\n",
        error);
    ASSERT_TRUE(events) << error;
    ASSERT_EQ(events->size(), 7u);
    EXPECT_EQ((*events)[0].kind, ScriptEvent::Kind::Tap);
    EXPECT_FLOAT_EQ((*events)[0].y, 0.25f);
    EXPECT_EQ((*events)[1].frames, 30);
    EXPECT_EQ((*events)[2].name, "NextButton");
    EXPECT_EQ((*events)[3].key, engine::KeyCode::Space);
    // The script's lower-case a maps to the same key code as the letter key A, and the digit 7 to
    // Alpha7.
    EXPECT_EQ((*events)[4].key, engine::KeyCode::A);
    EXPECT_EQ((*events)[5].key, engine::KeyCode::Alpha7);
    EXPECT_EQ((*events)[6].kind, ScriptEvent::Kind::Quit);
}

TEST(InputScript, AMalformedLineNamesItsNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"10 tap 0.5\n", "script line 1 is not a valid event: \"10 tap 0.5\""},
        {"1 quit\n5 tap 2 0.5\n", "script line 2 is not a valid event: \"5 tap 2 0.5\""},
        {"tap 0.5 0.5\n", "script line 1: expected a frame number first: \"tap 0.5 0.5\""},
        {"3 key NoSuchKey\n", "script line 1 is not a valid event: \"3 key NoSuchKey\""},
        {"3 jump\n", "script line 1 is not a valid event: \"3 jump\""},
        {"0 quit\n", "script line 1 is not a valid event: \"0 quit\""},
        {"4 hold 0.5 0.5 0\n", "script line 1 is not a valid event: \"4 hold 0.5 0.5 0\""},
        {"4 quit now\n", "script line 1 is not a valid event: \"4 quit now\""},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ParseInputScript(text, error)) << text;
        EXPECT_EQ(error, expected);
    }
}

TEST(InputScript, ADragNeedsTwoPointsOnTheScreenAndAFrameCount) {
    std::string error;
    auto events = ParseInputScript("12 drag 0.5 0.7 0.2 0.6 8\n", error);
    ASSERT_TRUE(events) << error;
    ASSERT_EQ(events->size(), 1u);
    // The values after the frame are the start point, the end point and the length in frames, so
    // 0.2 and 0.6 are where the drag ends.
    const ScriptEvent& drag = events->front();
    EXPECT_EQ(drag.kind, ScriptEvent::Kind::Drag);
    EXPECT_FLOAT_EQ(drag.x2, 0.2f);
    EXPECT_FLOAT_EQ(drag.y2, 0.6f);
    EXPECT_EQ(drag.frames, 8);
    // In turn: no frame count, an end point at 1.2 beyond the screen's range of 0 to 1, and a drag
    // lasting 0 frames.
    for (const char* bad :
         {"12 drag 0.5 0.7 0.2 0.6\n", "12 drag 0.5 0.7 1.2 0.6 8\n", "12 drag 0.5 0.7 0.2 0.6 0\n"})
        EXPECT_FALSE(ParseInputScript(bad, error)) << bad;
}

}  // namespace
}  // namespace ringshot
