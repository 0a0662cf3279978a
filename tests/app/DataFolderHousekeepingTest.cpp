// At start the game cleans up after writes a kill interrupted, and keeps a ring progress file
// it cannot read instead of overwriting it.
#include "app/GameRun.h"

#include "support/TextShape.h"

#include <gtest/gtest.h>

namespace ringshot::testing {
namespace {

TEST(DataFolderHousekeeping, AStartRemovesLeftTemporariesAndSetsABadRingFileAside) {
    GameRun game;
    // Left by a writer that no longer runs (no pid goes above 2^22).
    const std::string leftover = "cell.json.tmp-9999999-0";
    game.SeedPreferences({{"Save", 1}, {"IsSavedd", 1}});
    game.WriteDataFile(leftover, "{\"listOfListLayers\":[");
    const std::string bad = "{\"listOfListLayers\":{}}";
    game.WriteDataFile("cell.json", bad);

    const auto run = game.Run("", 10);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> asides;
    for (const auto& entry : std::filesystem::directory_iterator(game.data().path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_NE(name, leftover);
        if (engine::testing::HasShape(name, "cell.json.corrupt-99999999-999999")) asides.push_back(name);
    }
    ASSERT_EQ(asides.size(), 1u) << run.log;
    EXPECT_EQ(game.DataFile(asides[0]), bad);
    EXPECT_NE(game.DataFile("cell.json"), bad) << "the quit wrote the level played";
}

}  // namespace
}  // namespace ringshot::testing
