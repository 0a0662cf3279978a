// The runner coins in the brick shooter's top bar: the counter shows what the runner stored, from
// the first frames of the Game scene.
#include "GameRun.h"

#include <gtest/gtest.h>

namespace ringshot::testing {
namespace {

TEST(GameCoinCounter, TheGameSceneShowsTheStoredRunnerCoins) {
    for (int coins : {0, 7, 1234}) {
        GameRun game;
        if (coins) game.SeedPreferences({{"CollectibleType1", coins}});
        auto run = game.Run("", 20);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.state["scene"], "Game");
        EXPECT_EQ(run.state["coinCounter"], std::to_string(coins));
        EXPECT_EQ(run.state["money"], 0) << "the purse is not the coin count";
    }
}

}  // namespace
}  // namespace ringshot::testing
