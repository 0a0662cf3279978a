// When the preferences cannot be opened at start the game plays from defaults, so it must not
// write anything else of the player's either: a run on a locked database leaves the ring file,
// the analytics and the database exactly as they were, says so, and exits with the status of
// a failed save; the next normal start finds the progress of before.
#include "app/GameRun.h"

#include "platform/storage/StorageSystem.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace ringshot::testing {
namespace {

std::string PreferenceRows(const std::filesystem::path& db) {
    sqlite3* connection = nullptr;
    std::string rows;
    if (sqlite3_open_v2(db.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_exec(
            connection, "SELECT key || '=' || value FROM preferences ORDER BY key",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += std::string(values[0] ? values[0] : "NULL") + "\n";
                return 0;
            },
            &rows, nullptr);
    sqlite3_close(connection);
    return rows;
}

TEST(UnopenableStorage, ARunOnALockedDatabaseWritesNothingAndTheNextStartFindsTheProgress) {
    GameRun game;
    const auto before = game.Run("", 60 * 33, "--headless --autoplay");
    ASSERT_EQ(before.exitCode, 0) << before.output;
    ASSERT_EQ(before.state["level"]["state"], "Started") << "the level is in play, its bricks in cell.json";
    const std::filesystem::path db = game.data().path() / engine::StorageSystem::kDatabaseName;
    const std::string cell = game.DataFile("cell.json");
    const std::string analytics = game.DataFile("analytics.jsonl");
    const std::string preferences = PreferenceRows(db);
    ASSERT_FALSE(preferences.empty());

    // Another process writes to the database for the whole run.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto locked = game.Run("", 60 * 20, "--headless --autoplay");
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    EXPECT_EQ(locked.exitCode, 7) << locked.output;
    EXPECT_NE(locked.output.find("progress cannot be saved this run"), std::string::npos) << locked.output;
    EXPECT_NE(locked.output.find("the final save failed"), std::string::npos) << locked.output;
    EXPECT_EQ(game.DataFile("cell.json"), cell);
    EXPECT_EQ(game.DataFile("analytics.jsonl"), analytics);
    EXPECT_EQ(PreferenceRows(db), preferences);

    const auto after = game.Run("", 10);
    ASSERT_EQ(after.exitCode, 0) << after.output;
    EXPECT_EQ(after.state["level"]["template"], before.state["level"]["template"]);
    for (const char* key : {"money", "bricksLeft", "openShooters"})
        EXPECT_EQ(after.state[key], before.state[key]) << key;
}

}  // namespace
}  // namespace ringshot::testing
