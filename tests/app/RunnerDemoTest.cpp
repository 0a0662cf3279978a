// The runner demo driven through its command line, headless, from a fresh data folder.
#include "app/GameRun.h"

#include <gtest/gtest.h>

namespace ringshot::testing {
namespace {

using nlohmann::json;

// Runs 3600 frames, a minute of play at sixty frames a second, and judges the run by the state and
// log it leaves behind.
TEST(RunnerDemo, AutoplayFinishesALevelWithCoinsAndHealthLeft) {
    GameRun game;
    auto run = game.Run("", 3600, "--headless --scene RunnerDemo --autoplay");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json& runner = run.state["runner"];
    ASSERT_TRUE(runner.is_object()) << run.state.dump();
    // Autoplay may have moved on by the last frame, and then the state no longer reads Succeed. A
    // level index of 1 or more therefore counts as a finish too.
    const bool succeeded = runner["state"] == "Succeed" || run.state["level"]["index"].get<int>() >= 1;
    EXPECT_TRUE(succeeded) << runner.dump();
    EXPECT_NE(run.log.find("Autoplay: next level"), std::string::npos);
    EXPECT_GT(runner["coins"].get<int>(), 0);
    EXPECT_GT(runner["health"].get<float>(), 0.0f);
    EXPECT_GT(runner["distance"].get<float>(), 0.0f);
    // The runner keeps its own progress; the brick shooter's level index is not touched.
    EXPECT_GE(run.state["prefs"]["Runner.CurrentLevelIndex"].get<int>(), 1);
    // The run begins with no stored preferences, so finding this key would mean the runner had
    // written it.
    EXPECT_FALSE(run.state["prefs"].contains("CurrentLevelIndex"));
    EXPECT_GT(run.state["prefs"]["CollectibleType1"].get<int>(), 0) << "coins are kept in the preferences";
    EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
}

TEST(RunnerDemo, RunningIntoTheObstaclesEmptiesTheHealthAndShowsTheFailPanel) {
    GameRun game;
    const std::string script = GameRun::ReadText(std::string(RINGSHOT_TEST_FIXTURES) + "/runner_crash.txt");
    // An empty script would give a run without input, and the checks below would then fail for a
    // misleading reason.
    ASSERT_FALSE(script.empty());
    auto run = game.Run(script, 1200, "--headless --scene RunnerDemo");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json& runner = run.state["runner"];
    EXPECT_EQ(runner["state"], "Failed") << runner.dump();
    EXPECT_LE(runner["health"].get<float>(), 0.0f);
    EXPECT_LT(runner["distance"].get<float>(), 120.0f) << "stopped before the finish";
    EXPECT_EQ(run.state["panels"], json({"LevelFailedPanel"}));
}

TEST(ThirdPersonDemo, AJoystickDragWalksTheHeroThatWayAndTurnsIt) {
    GameRun game;
    // A finger down on the plaza, dragged right and up the screen and held there.
    auto run = game.Run("10 drag 0.5 0.6 0.62 0.5 200\n", 120, "--headless --scene ThirdPersonDemo");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json& hero = run.state["thirdPerson"];
    ASSERT_TRUE(hero.is_object()) << run.state.dump();
    EXPECT_GT(hero["position"][0].get<float>(), 1.0f) << "to the right";
    EXPECT_GT(hero["position"][2].get<float>(), -5.0f) << "and away from the camera (it starts at -6)";
    EXPECT_GT(hero["yaw"].get<float>(), 10.0f) << "facing the way it walks";
    EXPECT_GT(hero["velocityZ"].get<float>(), 0.5f) << "the gait follows";
    EXPECT_EQ(run.log.find("[warning]"), std::string::npos) << run.log;
}

}  // namespace
}  // namespace ringshot::testing
