// The player sees that saving fails while it fails, and the notice goes once it works again.
#include "SaveNotice.h"

#include "platform/core/SceneObject.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/StorageSystem.h"
#include "platform/storage/TempDataFolder.h"
#include "platform/ui/Canvas.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace ringshot {
namespace {

using engine::StorageSystem;

// A second SQLite connection holds the write lock on the same database, so the storage system's
// own commits fail until that connection rolls back.
TEST(SaveNotice, ShowsWhileCommitsFailAndGoesWhenTheyWorkAgain) {
    engine::testing::TempDataFolder folder;
    StorageSystem& storage = StorageSystem::Instance();
    ASSERT_TRUE(storage.Open(folder.path()));
    {
        // The inner scope destroys the world before the storage is closed. Both systems live
        // outside the world, and the notice is destroyed before it, so they are removed by hand at
        // the end of the block.
        engine::testing::TestWorld world;
        SaveNotice notice(storage);
        world.app().AddSystem(&storage);
        world.app().AddSystem(&notice);
        world.Create("Field");
        world.Step(3);
        EXPECT_EQ(notice.ShownText(), "");
        EXPECT_EQ(engine::SceneObject::Find(SaveNotice::kObjectName), nullptr);

        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open((folder / StorageSystem::kDatabaseName).c_str(), &holder), SQLITE_OK);
        // IMMEDIATE takes the write lock at once. A plain BEGIN would wait for the first write and
        // leave the database free for the commit that has to fail.
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        // Gives the storage something to commit; the steps that follow run into the lock.
        engine::Preferences::SetInt("MoneyCount", 5);
        world.Step(2);
        EXPECT_EQ(notice.ShownText(), "Can't save \u2014 save file in use");
        engine::SceneObject* shown = engine::SceneObject::Find(SaveNotice::kObjectName);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->activeInHierarchy());
        EXPECT_GT(shown->GetComponent<engine::Canvas>()->sortingOrder, 1000) << "drawn above the panels";

        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        // A failed commit is tried again after a wait counted in frames, so the test steps one
        // frame past the first wait.
        world.Step(static_cast<int>(StorageSystem::kFirstRetryFrames) + 1);
        EXPECT_EQ(notice.ShownText(), "");
        EXPECT_EQ(storage.CurrentTrouble(), StorageSystem::Trouble::None);
        world.app().RemoveSystem(&notice);
        world.app().RemoveSystem(&storage);
    }
    storage.Close();
}

// The storage is neither opened nor added as a system here: the trouble comes from the file store
// alone, and the notice has to show it all the same.
TEST(SaveNotice, AFailedWriteOfTheRingFileShowsItTooUntilOneWorks) {
    engine::testing::TempDataFolder folder;
    engine::testing::TestWorld world;
    SaveNotice notice(StorageSystem::Instance());
    world.app().AddSystem(&notice);
    world.Create("Field");
    // A folder under the file's name: the rename of the new text over it fails.
    std::filesystem::create_directories(folder / "cell.json" / "inside");
    EXPECT_FALSE(engine::FileStore::WriteAllText("cell.json", "{}"));
    world.Step();
    EXPECT_EQ(notice.ShownText(), "Can't save \u2014 storage error");
    // The folder is not empty, so it takes remove_all to clear the name for the next write.
    std::filesystem::remove_all(folder / "cell.json");
    EXPECT_TRUE(engine::FileStore::WriteAllText("cell.json", "{}"));
    world.Step();
    EXPECT_EQ(notice.ShownText(), "");
    world.app().RemoveSystem(&notice);
}

}  // namespace
}  // namespace ringshot
