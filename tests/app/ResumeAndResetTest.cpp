// A returning player's progress through the command line: the settings' reset starts over as a
// first launch does, and a random level left mid-way comes back as the same map.
#include "app/GameRun.h"

#include <gtest/gtest.h>

namespace ringshot::testing {
namespace {

using nlohmann::json;

std::vector<std::string> AnalyticsEvents(const GameRun& game) {
    std::vector<std::string> events;
    std::istringstream in(game.DataFile("analytics.jsonl"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            events.push_back(json::parse(line)["event"].get<std::string>() + " " +
                             std::to_string(json::parse(line)["level"].get<int>()));
    return events;
}

TEST(ResumeAndReset, TheConfirmedResetStartsOverOnLevelOneWithTheTutorialAndReportsNoCompletion) {
    GameRun game;
    // A returning player on the third level with money and an upgrade.
    game.SeedPreferences({{"CurrentLevelIndex", 2},
                          {"DisplayingLevel", 3},
                          {"Tutorial", 1},
                          {"MoneyCount", 5000},
                          {"UpgradoOne", 200}});
    const std::string open = "30 tap 0.5 0.58\n200 press SettingsButton\n210 press ResetButton\n";

    // Cancel puts the question away and keeps everything.
    auto kept = game.Run(open + "220 press ResetCancelButton\n", 240);
    ASSERT_EQ(kept.exitCode, 0) << kept.output;
    EXPECT_EQ(kept.state["level"]["template"], "Level 3");
    EXPECT_EQ(kept.state["panels"], json({"GamePanel", "SettingsPanel"}));
    EXPECT_EQ(kept.state["prefs"]["UpgradoOne"], 200);
    EXPECT_TRUE(kept.state["tutorialDone"].get<bool>());

    auto reset = game.Run(open + "220 press ResetConfirmButton\n", 300);
    ASSERT_EQ(reset.exitCode, 0) << reset.output;
    EXPECT_EQ(reset.state["level"]["template"], "Level 1");
    EXPECT_EQ(reset.state["level"]["displaying"], 1);
    EXPECT_EQ(reset.state["level"]["state"], "Loaded");
    EXPECT_EQ(reset.state["panels"], json({"GamePanel", "TutorialPanel"})) << "no success panel";
    EXPECT_FALSE(reset.state["tutorialDone"].get<bool>());
    EXPECT_EQ(reset.state["money"], 0);
    EXPECT_EQ(reset.state["prices"], json({100, 1000, 1000}));
    EXPECT_EQ(reset.state["timeScale"], 1.0);
    EXPECT_EQ(reset.state["prefs"]["CurrentLevelIndex"], 0);
    EXPECT_FALSE(reset.state["prefs"].contains("DisplayingLevel"));
    EXPECT_EQ(AnalyticsEvents(game),
              (std::vector<std::string>{"level_started 3", "level_started 3", "level_started 1"}));

    // The next launch is on the first level too.
    auto relaunched = game.Run("", 10);
    EXPECT_EQ(relaunched.state["level"]["template"], "Level 1");
    EXPECT_EQ(relaunched.state["level"]["displaying"], 1);
}

TEST(ResumeAndReset, AQuitMidRandomLevelRelaunchesOnTheSameTemplateWithTheSameBricksLeft) {
    GameRun game;
    // Past the thirty authored levels every level is drawn from the bonus pool.
    game.SeedPreferences({{"CurrentLevelIndex", 34}, {"DisplayingLevel", 35}, {"Tutorial", 1}});
    std::string taps;
    for (int frame = 30; frame <= 300; frame += 8) taps += std::to_string(frame) + " tap 0.5 0.58\n";
    auto played = game.Run(taps, 330);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    ASSERT_TRUE(played.state["level"]["random"].get<bool>());
    const json drawn = played.state["level"]["template"];
    EXPECT_EQ(played.state["prefs"]["RandomLevelTemplate"], drawn);
    const int bricksLeft = played.state["bricksLeft"].get<int>();
    ASSERT_GT(bricksLeft, 0);

    // Another seed would draw another map; the stored one wins. Eight frames: the first volley
    // of the relaunched turret is still in the air.
    for (int seed : {1, 2, 3}) {
        game.SetSeed(seed);
        auto relaunched = game.Run("", 8);
        ASSERT_EQ(relaunched.exitCode, 0) << relaunched.output;
        EXPECT_EQ(relaunched.state["level"]["template"], drawn) << "seed " << seed;
        EXPECT_EQ(relaunched.state["bricksLeft"], bricksLeft) << "seed " << seed;
    }
}

// Two balls striking one brick in the same frame take it below zero points; the ring file must
// still be one the next start takes, or the level would start over. Autoplay reaches that at
// these lengths.
TEST(ResumeAndReset, ALevelLeftAfterBricksWereStruckPastZeroResumesWithTheSameBricksLeft) {
    for (int frames : {1200, 2500}) {
        SCOPED_TRACE(frames);
        GameRun game;
        auto played = game.Run("", frames, "--headless --autoplay");
        ASSERT_EQ(played.exitCode, 0) << played.output;
        EXPECT_EQ(game.DataFile("cell.json").find("\"brickCount\":-"), std::string::npos);
        auto relaunched = game.Run("", 8);
        ASSERT_EQ(relaunched.exitCode, 0) << relaunched.output;
        EXPECT_EQ(relaunched.state["level"]["template"], played.state["level"]["template"]);
        EXPECT_EQ(relaunched.state["bricksLeft"], played.state["bricksLeft"]);
        EXPECT_EQ(relaunched.log.find("starts fresh"), std::string::npos) << relaunched.log;
    }
}

}  // namespace
}  // namespace ringshot::testing

namespace ringshot::testing {
namespace {

// Where the win panel's NEXT button sits, from the top-left.
constexpr const char* kNext = "0.5 0.672";

TEST(WinPanel, NextAnswersOnlyToTouchesThatBeganOnceThePanelHadShownForAMoment) {
    struct Case {
        const char* what;
        std::string script;
        int displaying;  // after the run: 2 when NEXT was pressed
    };
    const Case cases[] = {
        {"a finger held from before the win, lifted over NEXT later",
         std::string("2 hold ") + kNext + " 120\n", 1},
        {"taps on NEXT within the first 0.8 s",
         std::string("10 tap ") + kNext + "\n20 tap " + kNext + "\n40 tap " + kNext + "\n", 1},
        {"a tap on NEXT after the panel has shown", std::string("70 tap ") + kNext + "\n", 2},
    };
    for (const Case& c : cases) {
        GameRun game;
        game.Run("", 6);  // the quit writes every brick of the first level
        std::string cell = game.DataFile("cell.json");
        for (std::size_t at; (at = cell.find("\"brickControl\":false")) != std::string::npos;)
            cell.replace(at, std::string("\"brickControl\":false").size(), "\"brickControl\":true");
        game.WriteDataFile("cell.json", cell);  // so the next launch is won in its first frames

        auto run = game.Run(c.script, 150);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.state["level"]["displaying"], c.displaying) << c.what;
        if (c.displaying == 1) {
            EXPECT_EQ(run.state["panels"], json({"LevelSucceededPanel"})) << c.what;
        }
    }
}

}  // namespace
}  // namespace ringshot::testing

namespace ringshot::testing {
namespace {

TEST(LevelProgress, TheBarFollowsTheShareOfBricksBrokenWithinItsRange) {
    GameRun game;
    auto fresh = game.Run("", 6);  // the quit writes every brick of the first level
    EXPECT_FLOAT_EQ(fresh.state["levelProgress"].get<float>(), 0.06f) << "nothing broken yet";
    // Break the first half of the bricks in the file: the relaunched level starts with them gone.
    std::string cell = game.DataFile("cell.json");
    std::size_t bricks = 0;
    for (std::size_t at = 0; (at = cell.find("\"brickControl\":false", at)) != std::string::npos; ++at)
        ++bricks;
    ASSERT_GT(bricks, 4u);
    std::size_t at = 0;
    for (std::size_t i = 0; i < bricks / 2; ++i) {
        at = cell.find("\"brickControl\":false", at);
        cell.replace(at, std::string("\"brickControl\":false").size(), "\"brickControl\":true");
    }
    game.WriteDataFile("cell.json", cell);

    auto resumed = game.Run("", 60);  // no tap: the tutorial holds the turret
    ASSERT_EQ(resumed.exitCode, 0) << resumed.output;
    const float share = resumed.state["brokenShare"].get<float>();
    EXPECT_NEAR(share, static_cast<float>(bricks / 2) / static_cast<float>(bricks), 0.001f);
    EXPECT_NEAR(resumed.state["levelProgress"].get<float>(), share, 0.01f) << "eased there within a second";
}

}  // namespace
}  // namespace ringshot::testing
