// What the options name on disk is checked before the game starts: each bad path stops the run
// with one clear line and status 2, and nothing is created outside the places named.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ringshot::testing {
namespace {

struct BinaryRun {
    // Stays -1 when the pipe cannot be opened or the program is ended by a signal, so it cannot
    // pass for an expected status.
    int exitCode = -1;
    std::string output;
};

// Within single quotes the shell expands nothing. A quote in the text closes the string, adds an
// escaped quote and opens it again, so a'b becomes 'a'\''b'. Empty text becomes '', which still
// reaches the program as an empty argument.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

// The program starts with the given folder as its working directory, so a file it wrote to a
// relative path would land there, where the test can look for it.
BinaryRun RunBinary(const std::filesystem::path& folder, const std::vector<std::string>& args) {
    std::string command = "cd " + ShellQuoted(folder.string()) + " && " RINGSHOT_BINARY;
    for (const std::string& arg : args) {
        command += ' ';
        command += ShellQuoted(arg);
    }
    // Joins the error stream to the piped one, so messages are captured whichever stream carries
    // them.
    command += " 2>&1";
    BinaryRun run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
        // The pipe is read to its end first; pclose then waits for the shell and returns a wait
        // status, from which the exit code must be extracted.
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

TEST(CommandLinePaths, EachBadPathStopsWithOneLineAndStatusTwo) {
    const engine::testing::TempFolder work;
    work.Write("a-file", "not a folder");
    // Raw escape and bell bytes, which a terminal would act on. The message has to quote them as
    // visible text such as \x1B.
    work.Write("script.txt", "1 tap \x1b[2J\x1b]0;owned\x07 0.5\n");
    std::filesystem::create_directories(work.path() / "a-folder");
    const std::string data = (work.path() / "data").string();
    const std::string missing = (work.path() / "missing").string();
    const std::string file = (work.path() / "a-file").string();

    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--data-dir", ""}, "--data-dir needs a folder, not an empty name"},
        {{"--data-dir", file}, "--data-dir " + file + " is not a folder"},
        {{"--data-dir", file + "/inner"}, "cannot be created"},
        {{"--data-dir", data, "--script", (work.path() / "a-folder").string()},
         "is a folder, not a script file"},
        {{"--data-dir", data, "--log", missing + "/x.log"}, "the folder " + missing + " does not exist"},
        {{"--data-dir", data, "--script", (work.path() / "script.txt").string()},
         R"(is not a valid event: "1 tap \x1B[2J\x1B]0;owned\x07 0.5")"},
        {{"--data-dir", data, "--script", "", "--frames", "1"}, "--script needs a file, not an empty name"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--headless", "--frames", "5"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const BinaryRun run = RunBinary(work.path(), args);
        const std::string trace = ::testing::PrintToString(c.args) + "\n" + run.output;
        EXPECT_EQ(run.exitCode, 2) << trace;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << trace;
        // Exactly one newline: a second message, or a line left unfinished, fails the case.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << trace;
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << trace;
    }
    // The refused log path must not have had its parent folder created along the way.
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(std::filesystem::exists(work.path() / "ringshot.lock")) << "written outside any data folder";
}

}  // namespace
}  // namespace ringshot::testing
