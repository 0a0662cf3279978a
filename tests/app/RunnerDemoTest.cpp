// The runner demo driven through its command line, headless, from a fresh data folder.
#include "app/GameRun.h"

#include <gtest/gtest.h>

namespace ringshot::testing {
namespace {

using nlohmann::json;

TEST(RunnerDemo, AutoplayFinishesALevelWithCoinsAndHealthLeft) {
    GameRun game;
    auto run = game.Run("", 3600, "--headless --scene RunnerDemo --autoplay");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json& runner = run.state["runner"];
    ASSERT_TRUE(runner.is_object()) << run.state.dump();
    const bool succeeded = runner["state"] == "Succeed" || run.state["level"]["index"].get<int>() >= 1;
    EXPECT_TRUE(succeeded) << runner.dump();
    EXPECT_NE(run.log.find("Autoplay: next level"), std::string::npos);
    EXPECT_GT(runner["coins"].get<int>(), 0);
    EXPECT_GT(runner["health"].get<float>(), 0.0f);
    EXPECT_GT(runner["distance"].get<float>(), 0.0f);
    // The runner keeps its own progress; the brick shooter's level index is not touched.
    EXPECT_GE(run.state["prefs"]["Runner.CurrentLevelIndex"].get<int>(), 1);
    EXPECT_FALSE(run.state["prefs"].contains("CurrentLevelIndex"));
    EXPECT_GT(run.state["prefs"]["CollectibleType1"].get<int>(), 0) << "coins are kept in the preferences";
    EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
}

TEST(RunnerDemo, RunningIntoTheObstaclesEmptiesTheHealthAndShowsTheFailPanel) {
    GameRun game;
    const std::string script = GameRun::ReadText(std::string(RINGSHOT_TEST_FIXTURES) + "/runner_crash.txt");
    ASSERT_FALSE(script.empty());
    auto run = game.Run(script, 1200, "--headless --scene RunnerDemo");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json& runner = run.state["runner"];
    EXPECT_EQ(runner["state"], "Failed") << runner.dump();
    EXPECT_LE(runner["health"].get<float>(), 0.0f);
    EXPECT_LT(runner["distance"].get<float>(), 120.0f) << "stopped before the finish";
    EXPECT_EQ(run.state["panels"], json({"LevelFailedPanel"}));
}

}  // namespace
}  // namespace ringshot::testing
