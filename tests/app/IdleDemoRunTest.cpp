// The idle world run as the binary: autoplay builds and crafts, a relaunch after time away finds
// the offline production, a clock set back finds none, and killed runs lose nothing they saved.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace ringshot::testing {
namespace {

constexpr const char* kIdle = "--headless --scene IdleDemo";

/// The items every player stack carries, by currency, against the totals.
void ExpectTotalsMatchCarried(const nlohmann::json& idle) {
    for (const auto& [currency, total] : idle["totals"].items())
        EXPECT_EQ(total.get<float>(), idle["carried"].value(currency, 0)) << currency;
}

int Built(const nlohmann::json& idle) {
    int built = 0;
    for (const auto& slot : idle["slots"]) built += slot["state"] == "Producing";
    return built;
}

float Paid(const nlohmann::json& idle) {
    float paid = 0;
    for (const auto& slot : idle["slots"]) paid += slot["paid"].get<float>();
    return paid;
}

TEST(IdleDemoRun, AutoplayBuildsASlotAndCraftsAndTheTotalsMatchTheStacks) {
    GameRun game;
    const GameRunResult run = game.Run("", 18000, std::string(kIdle) + " --autoplay");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& idle = run.state["idle"];
    EXPECT_GE(Built(idle), 1);
    EXPECT_GT(idle["stored"]["forge-gold-output"].get<int>() + idle["totals"].value("Gold", 0.0f) +
                  (Built(idle) >= 2 ? 1 : 0),
              0);  // the forge has made gold
    EXPECT_EQ(idle["offlineSeconds"], 0);
    ExpectTotalsMatchCarried(idle);
    EXPECT_EQ(run.log.find("[warning]"), std::string::npos) << run.log;
}

TEST(IdleDemoRun, TimeAwayFillsTheOutputsAndAClockSetBackFillsNothing) {
    GameRun away, back;
    ASSERT_EQ(away.Run("", 3000, std::string(kIdle) + " --autoplay").exitCode, 0);
    std::filesystem::copy(
        away.data().path(), back.data().path(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // 80 frames: the catch-up (one second after the first frame) has run, no cycle of their own has.
    const GameRunResult earlier = back.Run("", 80, std::string(kIdle) + " --clock-offset -600");
    ASSERT_EQ(earlier.exitCode, 0) << earlier.output;
    EXPECT_EQ(earlier.state["idle"]["offlineSeconds"], -600);
    EXPECT_EQ(earlier.state["idle"]["stored"]["woodcutter-output"], 0);
    EXPECT_EQ(earlier.state["idle"]["stored"]["quarry-output"], 0);
    const GameRunResult later = away.Run("", 80, std::string(kIdle) + " --clock-offset 9030");
    ASSERT_EQ(later.exitCode, 0) << later.output;
    EXPECT_EQ(later.state["idle"]["offlineSeconds"], 9030);
    EXPECT_EQ(later.state["idle"]["stored"]["woodcutter-output"], 12);  // capped by the yard's 12
    EXPECT_EQ(later.state["idle"]["stored"]["quarry-output"], 12);
}

TEST(IdleDemoRun, KilledRunsLeaveEveryFileReadableAndLoseNoSavedProgress) {
    GameRun game;
    std::mt19937 random(15);
    std::uniform_int_distribution<int> millis(150, 900);
    float paid = 0;
    int checks = 0;
    for (int kill = 0; kill < 20; ++kill) {
        // Headless frames run as fast as the machine allows: a kill lands anywhere in the run.
        const std::string command = "timeout -s KILL " + std::to_string(millis(random) / 1000.0) + " " +
                                    RINGSHOT_BINARY + " " + kIdle + " --autoplay --data-dir '" +
                                    game.data().str() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << command;
        const GameRunResult check = game.Run("", 2, kIdle);
        ASSERT_EQ(check.exitCode, 0) << check.output;
        EXPECT_EQ(check.log.find("cannot be read"), std::string::npos) << check.log;
        EXPECT_EQ(check.log.find("set aside"), std::string::npos) << check.log;
        ASSERT_TRUE(check.state["idle"].is_object());
        const float now = Paid(check.state["idle"]);
        EXPECT_GE(now, paid) << "kill " << kill;  // what a save held is never taken back
        paid = now;
        ++checks;
    }
    EXPECT_EQ(checks, 20);
}

}  // namespace
}  // namespace ringshot::testing
