// The game driven through its command line, headless, from a fresh data folder.
#include "app/GameRun.h"

#include <gtest/gtest.h>

namespace ringshot::testing {
namespace {

using nlohmann::json;

// Parses one JSON document per line and skips blank ones. A malformed line throws, which fails the
// test; a missing file reads as empty text and gives an empty list.
std::vector<json> Lines(const std::string& jsonl) {
    std::vector<json> lines;
    std::istringstream in(jsonl);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(json::parse(line));
    return lines;
}

// Both runs use one GameRun, so the second is a restart on the first one's data folder. Level 1 is
// therefore reported as started twice before it is completed.
TEST(GameFlow, FirstLevelLoadsIsWonAndTheNextButtonLoadsTheSecond) {
    GameRun game;
    auto loaded = game.Run("", 20);
    ASSERT_EQ(loaded.exitCode, 0) << loaded.output;
    EXPECT_EQ(loaded.state["prefs"]["CurrentLevelIndex"], 0);
    EXPECT_EQ(loaded.state["level"]["state"], "Loaded");
    EXPECT_EQ(loaded.state["level"]["template"], "Level 1");
    EXPECT_EQ(loaded.state["panels"], json({"GamePanel", "TutorialPanel"}));

    // The autoplayer clears the level and, once the level-succeeded panel has shown for a
    // moment, presses its next button.
    auto played = game.Run("", 60 * 90, "--headless --autoplay");
    ASSERT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.log.find("Autoplay: next level"), std::string::npos) << played.log;
    // The stored index counts from 0 and the displayed level from 1, so one win gives at least 1
    // and 2. The autoplayer may win more levels in its frames, hence no exact match.
    EXPECT_GE(played.state["prefs"]["CurrentLevelIndex"].get<int>(), 1);
    EXPECT_GE(played.state["prefs"]["DisplayingLevel"].get<int>(), 2);

    // Each run reports its starts and completions with the number shown to the player.
    std::vector<std::pair<std::string, int>> reports;
    for (const json& line : Lines(game.DataFile("analytics.jsonl")))
        reports.emplace_back(line["event"], line["level"]);
    const std::vector<std::pair<std::string, int>> expected{
        {"level_started", 1},  // first run
        {"level_started", 1},
        {"level_completed", 1},
        {"level_started", 2}};  // second run, and maybe more
    // Has to stop the test when reports are missing, since the next line steps four entries past
    // begin().
    ASSERT_GE(reports.size(), expected.size());
    // Compares the first four reports in order and leaves out later ones, which depend on how far
    // the autoplayer got.
    EXPECT_EQ(std::vector(reports.begin(), reports.begin() + static_cast<long>(expected.size())), expected);
}

TEST(GameFlow, ATouchOnAButtonDoesNotStartTheLevelButOneOnTheFieldDoes) {
    GameRun game;
    // The settings button sits at the top right; its first tap opens the settings panel.
    auto onButton = game.Run("30 tap 0.88 0.068\n", 40);
    // "Loaded" means the level is still waiting for its first touch. The tap at frame 30 has ten
    // more frames to take effect before the state is dumped.
    EXPECT_EQ(onButton.state["level"]["state"], "Loaded");
    EXPECT_EQ(onButton.state["panels"], json({"GamePanel", "SettingsPanel"}));
    auto onField = game.Run("30 tap 0.5 0.55\n", 40);
    EXPECT_EQ(onField.state["level"]["state"], "Started");
    // Starting the level also takes the tutorial panel away, leaving the game panel alone.
    EXPECT_EQ(onField.state["panels"], json({"GamePanel"}));
}

TEST(GameFlow, SettingsPauseAndTheirSwitchesSurviveARestart) {
    GameRun game;
    auto open = game.Run("30 press SettingsButton\n40 press SoundButton\n", 50);
    // The time scale of 0 is the pause itself; closing the panel must bring it back to 1.
    EXPECT_EQ(open.state["timeScale"], 0.0);
    EXPECT_EQ(open.state["prefs"]["SoundsEnabled"], 0);
    EXPECT_EQ(open.state["panels"], json({"GamePanel", "SettingsPanel"}));

    // Closing before the first touch brings the tutorial back; the switch is still off.
    auto closed = game.Run("30 press SettingsButton\n40 press CloseButton\n", 80);
    EXPECT_EQ(closed.state["timeScale"], 1.0);
    // This run's script never touches the sound switch, so the 0 can only come from the data
    // folder written by the run before.
    EXPECT_EQ(closed.state["prefs"]["SoundsEnabled"], 0);
    EXPECT_EQ(closed.state["panels"], json({"GamePanel", "TutorialPanel"}));
}

TEST(GameFlow, ARemoteOrderReordersTheLevelsAndABrokenOneIsIgnoredWithAWarning) {
    GameRun game;
    const std::string remote = (game.work().path() / "remote.json").string();
    // The value of level_orders is a string that holds JSON of its own, hence the escaped quotes.
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game starts.
    std::ofstream(remote)
        << R"({"level_orders": "{\"defaults\": [\"Level 3\", \"Level 1\"], \"randoms\": []}"})";
    auto reordered = game.Run("", 10, "--headless --remote-config '" + remote + "'");
    EXPECT_EQ(reordered.state["level"]["template"], "Level 3");

    GameRun other;
    const std::string broken = (other.work().path() / "remote.json").string();
    // The outer document is valid and just the order inside the string is cut short. The file
    // therefore loads, the order is dropped, and the first level stays "Level 1".
    std::ofstream(broken) << R"({"level_orders": "{\"defaults\": [\"Level 3\""})";
    auto kept = other.Run("", 10, "--headless --remote-config '" + broken + "'");
    EXPECT_EQ(kept.exitCode, 0);
    EXPECT_EQ(kept.state["level"]["template"], "Level 1");
    std::istringstream log(kept.log);
    int warnings = 0;
    for (std::string line; std::getline(log, line);)
        if (line.find("[warning]") != std::string::npos && line.find("level_orders") != std::string::npos)
            ++warnings;
    // Counts lines that are warnings and also name level_orders, so unrelated warnings don't
    // matter but a repeated one fails.
    EXPECT_EQ(warnings, 1) << kept.log;
}

TEST(GameFlow, BadArgumentsAndScriptsStopWithAMessage) {
    GameRun game;
    // A tap needs two coordinates, as in the scripts above, and this one has a single number.
    auto badScript = game.Run("10 tap 0.5\n", 10);
    EXPECT_NE(badScript.exitCode, 0);
    EXPECT_NE(badScript.output.find("script line 1 is not a valid event"), std::string::npos)
        << badScript.output;
    auto badScene = game.Run("", 10, "--headless --scene Nowhere");
    EXPECT_NE(badScene.exitCode, 0);
    EXPECT_NE(badScene.output.find("no scene named \"Nowhere\""), std::string::npos) << badScene.output;
}

}  // namespace
}  // namespace ringshot::testing

namespace ringshot::testing {
namespace {

/// The log's message texts, without time stamps and levels.
std::vector<std::string> Messages(const std::string& log) {
    std::vector<std::string> messages;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        // The text starts after the second "] ": in "[a] [b] Hello" the first is at 2, the second
        // at 6, and the message begins at 8. A later "] " inside the message stays part of it.
        // Lines with fewer than two are skipped.
        const auto end = line.find("] ", line.find("] ") + 2);
        if (end != std::string::npos) messages.push_back(line.substr(end + 2));
    }
    return messages;
}

TEST(StateMachineDemo, KeysDriveTheActorThroughItsStates) {
    GameRun game;
    auto run =
        game.Run("10 key W\n20 key R\n30 key D\n40 key S\n", 50, "--headless --scene StateMachineDemo");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> changes;
    // Keeps the five state messages and folds neighbouring repeats into one. A state entered again
    // later still counts, which is why "Starting Bob" is expected both first and last.
    for (const std::string& m : Messages(run.log))
        if (m == "Starting Bob" || m == "Setting walk" || m == "EnterRun" || m == "I am so dead right now" ||
            m == "I am back from the dead")
            if (changes.empty() || changes.back() != m) changes.push_back(m);
    EXPECT_EQ(changes,
              (std::vector<std::string>{"Starting Bob", "Setting walk", "EnterRun", "I am so dead right now",
                                        "I am back from the dead", "Starting Bob"}))
        << run.log;
}

}  // namespace
}  // namespace ringshot::testing

#include "platform/storage/DataFolderLock.h"

#include <unistd.h>

namespace ringshot::testing {
namespace {

TEST(GameFlow, ASecondCopyOnTheSameDataFolderRefusesToStart) {
    GameRun game;
    // The test process itself holds the lock, and `held` must live until the run is over. The
    // refusal is expected to name the holder, so the output is searched for this process's own id.
    engine::DataFolderLock held = engine::DataFolderLock::TryAcquire(game.data().path());
    ASSERT_TRUE(held.IsHeld());
    auto second = game.Run("", 5);
    EXPECT_EQ(second.exitCode, 3);
    EXPECT_NE(second.output.find(std::to_string(getpid())), std::string::npos) << second.output;
}

}  // namespace
}  // namespace ringshot::testing
