/*
 * Follows the editor PIN from entry to use: a shell pipeline feeds it to the program's
 * --set-editor-pin mode, the settings file is read back, and scripted game runs type it on the
 * on-screen keys. One GameRun supplies the data folder to all the processes of a test, which is
 * how a PIN stored by one is found by the next.
 */
#include "CommandLine.h"
#include "app/GameRun.h"
#include "editor/PasswordDigest.h"

#include <gtest/gtest.h>

namespace ringshot::testing {
namespace {

using Game::Scripts::UI::Editors::PasswordDigest;

/// Runs `ringshot --set-editor-pin` with `input` on standard input.
struct PinRun {
    // Stays -1 unless the program exits normally, so it matches neither the 0 nor the 2 the tests
    // expect.
    int exitCode = -1;
    std::string output;
};

// The input becomes the format string of the shell's printf, so callers write \\n in C++ to have
// printf emit the newline; it must hold no single quote or percent sign. The pipeline's status is
// that of its last command, the program itself.
PinRun SetPin(const GameRun& run, const std::string& input) {
    const std::string command = "printf '" + input + "' | " + std::string(RINGSHOT_BINARY) +
                                " --set-editor-pin --data-dir '" + run.data().str() + "' 2>&1";
    PinRun result;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
        const int status = pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return result;
}

TEST(EditorPinTest, TheOptionTakesNoValueAndIsInTheHelp) {
    std::string error;
    const auto options = ParseCommandLine({"--set-editor-pin", "--data-dir", "/tmp/d"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->setEditorPin);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_FALSE(ParseCommandLine({"--headless"}, error)->setEditorPin);
    EXPECT_NE(UsageText().find("--set-editor-pin"), std::string::npos);
}

TEST(EditorPinTest, StoresOnlyADigestOfThePinFromStandardInput) {
    GameRun run;
    const PinRun set = SetPin(run, "80461357\\n");
    ASSERT_EQ(set.exitCode, 0) << set.output;
    EXPECT_EQ(set.output.find("80461357"), std::string::npos);
    const std::string file = run.DataFile("editor_settings.json");
    EXPECT_EQ(file.find("80461357"), std::string::npos);
    const nlohmann::json settings = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(settings.contains("password")) << file;
    // The stored text is checked through Verify instead of being compared with a fixed digest; the
    // second PIN differs in its last digit alone and must fail.
    EXPECT_TRUE(PasswordDigest::Verify(settings["password"].get<std::string>(), "80461357"));
    EXPECT_FALSE(PasswordDigest::Verify(settings["password"].get<std::string>(), "80461358"));
}

TEST(EditorPinTest, RefusesInputThatIsNotAPinAndKeepsTheOldDigest) {
    GameRun run;
    ASSERT_EQ(SetPin(run, "2468\\n").exitCode, 0);
    const std::string before = run.DataFile("editor_settings.json");
    // Empty input, a blank line, two digits, a letter among digits and thirteen digits: the
    // lengths fall on both sides of the 4 to 12 allowed.
    for (const char* bad : {"", "\\n", "12\\n", "12a45\\n", "1234567890123\\n"}) {
        const PinRun refused = SetPin(run, bad);
        EXPECT_EQ(refused.exitCode, 2) << bad;
        EXPECT_NE(refused.output.find("4 to 12 digits"), std::string::npos) << refused.output;
        EXPECT_EQ(run.DataFile("editor_settings.json"), before) << bad;
    }
}

// The hidden editor button is held for a little over a second, then the PIN is typed.
constexpr const char* kOpenAndType =
    "30 hold 0.5 0.036 70\n102 press Key2\n104 press Key4\n106 press Key6\n108 press Key8\n110 press KeyOK\n";

TEST(EditorPinTest, TheGameOpensTheEditorOnlyWithTheStoredPin) {
    GameRun run;
    // The home page's tabs can be pressed only once the login let the user in.
    const std::string noHome = "no visible button named \"LOGTab\"";
    // The hold starts at frame 30 and lasts 70, the keys follow from 102 to 110, and the tab is
    // pressed at 115, after OK. With no digest stored yet, the tab never becomes visible.
    auto refused = run.Run(std::string(kOpenAndType) + "115 press LOGTab\n", 120);
    EXPECT_NE(refused.log.find("no PIN digest is set"), std::string::npos) << refused.log;
    EXPECT_NE(refused.log.find(noHome), std::string::npos) << refused.log;
    EXPECT_EQ(refused.state["timeScale"], 0.0) << "the login page stays, paused";

    ASSERT_EQ(SetPin(run, "2468\\n").exitCode, 0);
    auto opened = run.Run(std::string(kOpenAndType) + "113 press PROFILERTab\n115 press LOGTab\n", 120);
    EXPECT_EQ(opened.log.find("no visible button named"), std::string::npos) << opened.log;
    EXPECT_EQ(opened.log.find(noHome), std::string::npos) << opened.log;
    // Time is stopped on the login page and in the editor alike, so the panel list is needed to
    // tell that the editor opened.
    EXPECT_EQ(opened.state["timeScale"], 0.0);
    EXPECT_NE(opened.state["panels"].dump().find("EditorPanel"), std::string::npos);
    for (const std::string& text : {opened.log, opened.output})
        EXPECT_EQ(text.find("2468"), std::string::npos);

    // Relies on the digest stored before the previous run; closing the editor sets time going
    // again.
    auto closed = run.Run(std::string(kOpenAndType) + "115 press EditorCloseButton\n", 120);
    EXPECT_EQ(closed.state["timeScale"], 1.0);
    EXPECT_EQ(closed.state["panels"].dump().find("EditorPanel"), std::string::npos);
}

}  // namespace
}  // namespace ringshot::testing
