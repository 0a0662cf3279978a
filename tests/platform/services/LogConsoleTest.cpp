/*
 * Checks a console that observes the log and keeps recent lines in memory. Tests write through Log
 * and read back the stored lines, the visible ones and the counts per level. Capacity decides what
 * is stored, while level filters decide only what is shown. A console must exist before a line is
 * logged to hold it, and it stops observing when destroyed.
 */
#include "platform/base/Log.h"
#include "platform/base/LogConsole.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Reduces lines to their texts so a whole list can be compared at once, order included.
std::vector<std::string> TextsOf(const std::vector<LogLine>& lines) {
    std::vector<std::string> texts;
    for (const LogLine& line : lines) texts.push_back(line.text);
    return texts;
}

class LogConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }
};

TEST_F(LogConsoleTest, KeepsOnlyTheNewestLinesUpToItsCapacity) {
    LogConsole console(3);
    for (int i = 1; i <= 5; ++i) Log::Info("line {}", i);
    EXPECT_EQ(TextsOf(console.Lines()), (std::vector<std::string>{"line 3", "line 4", "line 5"}));
    // Five lines were logged but the count is 3, as it covers the lines still held.
    EXPECT_EQ(console.Count(LogLevel::Info), 3u);

    // Shrinking takes effect at once and drops from the old end, without waiting for another line.
    console.SetCapacity(2);
    EXPECT_EQ(TextsOf(console.Lines()), (std::vector<std::string>{"line 4", "line 5"}));
    console.SetCapacity(0);  // taken as 1
    EXPECT_EQ(console.Capacity(), 1u);
    EXPECT_EQ(TextsOf(console.Lines()), (std::vector<std::string>{"line 5"}));
}

TEST_F(LogConsoleTest, LevelFiltersHideLinesButKeepThemAndTheirCounts) {
    LogConsole console(10);
    Log::Info("started");
    Log::Warning("slow frame");
    Log::Error("missing clip");
    Log::Warning("slow again");

    console.SetLevelShown(LogLevel::Warning, false);
    EXPECT_EQ(TextsOf(console.VisibleLines()), (std::vector<std::string>{"started", "missing clip"}));
    console.SetLevelShown(LogLevel::Info, false);
    EXPECT_EQ(TextsOf(console.VisibleLines()), (std::vector<std::string>{"missing clip"}));
    // With two levels hidden the store still has its 4 lines: one info, two warnings and one
    // error.
    EXPECT_EQ(console.Lines().size(), 4u);
    EXPECT_EQ(console.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(console.Count(LogLevel::Error), 1u);

    console.SetLevelShown(LogLevel::Warning, true);
    console.SetLevelShown(LogLevel::Info, true);
    EXPECT_EQ(console.VisibleLines().size(), 4u);

    // Dropping old lines takes them out of the counts too.
    console.SetCapacity(1);
    // The line left is "slow again", the newest one and a warning, hence one warning and no info.
    EXPECT_EQ(console.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(console.Count(LogLevel::Info), 0u);
    console.Clear();
    EXPECT_TRUE(console.Lines().empty());
    EXPECT_EQ(console.Count(LogLevel::Warning), 0u);
}

TEST_F(LogConsoleTest, ShowHideAndToggle) {
    LogConsole console;
    EXPECT_FALSE(console.IsVisible());
    console.Show();
    EXPECT_TRUE(console.IsVisible());
    console.Toggle();
    EXPECT_FALSE(console.IsVisible());
    // Shows the console again so that Hide has something to change.
    console.Toggle();
    console.Hide();
    EXPECT_FALSE(console.IsVisible());
}

TEST_F(LogConsoleTest, StopsListeningWhenGoneAndTakesLinesFromAnyThread) {
    // Room for 1000 lines keeps the 4 * 100 written below from being dropped. The pointer lets the
    // test destroy the console before it ends.
    auto console = std::make_unique<LogConsole>(1000);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([t] {
            // The writer number is captured by value, as the loop changes its own while the
            // threads run.
            for (int i = 0; i < 100; ++i) Log::Info("writer {} line {}", t, i);
        });
    // Joining first means that the writers have finished before the lines are counted.
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(console->Lines().size(), 400u);
    const std::uint64_t revision = console->Revision();
    // The revision moves at least once per line. It is a lower bound, so extra steps are allowed.
    EXPECT_GE(revision, 400u);
    console.reset();
    Log::Info("after the console is gone");  // must not reach a destroyed observer
}

}  // namespace
}  // namespace engine
