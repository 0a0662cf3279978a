// Every way the database can fail to open at start makes the data folder read-only for the
// run: the files beside it stay as they are, the run reports a failed save, and once the cause
// is gone the next start finds the old progress.

#include "platform/services/Analytics.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/StorageSystem.h"

#include "FaultVfs.h"
#include "StorageFixture.h"
#include "TempDataFolder.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {
namespace {

// A cause is set up by `apply` and lives as long as the object it returns.
struct Cause {
    const char* name;
    // The void pointer lets each row return a different kind of holder: a connection, a bare
    // clean-up action or a fault layer. Letting go of it undoes the cause.
    std::function<std::shared_ptr<void>(const std::filesystem::path& folder)> apply;
};

void PrintTo(const Cause& cause, std::ostream* out) {
    *out << cause.name;
}

const Cause kCauses[] = {
    {"another process holds the write lock",
     [](const std::filesystem::path& folder) -> std::shared_ptr<void> {
         sqlite3* holder = nullptr;
         sqlite3_open_v2((folder / StorageSystem::kDatabaseName).c_str(), &holder, SQLITE_OPEN_READWRITE,
                         "unix");
         // The write lock is taken here, before the test calls Open, so the store meets it from
         // the start.
         EXPECT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
         return std::shared_ptr<sqlite3>(holder, [](sqlite3* db) {
             sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         });
     }},
    {"a stray log link",
     [](const std::filesystem::path& folder) -> std::shared_ptr<void> {
         const std::filesystem::path link = folder / "ringshot.db-wal";
         std::filesystem::create_symlink("/tmp/ringshot-nowhere", link);
         // A shared_ptr that owns a null pointer still runs its deleter when the last owner goes,
         // so this one serves purely as a clean-up action. The path is captured by value because
         // the local variable is gone by then, and remove deletes the link, not its target.
         return std::shared_ptr<void>(nullptr, [link](void*) { std::filesystem::remove(link); });
     }},
    {"a full disk",
     [](const std::filesystem::path&) -> std::shared_ptr<void> {
         // The fault layer works for as long as this object lives, so handing it back lets the
         // caller decide when the disk has space again.
         auto vfs = std::make_shared<testing::FaultVfs>();
         vfs->SetDiskFull(true);
         return vfs;
     }},
    {"a read-only folder",
     [](const std::filesystem::path&) -> std::shared_ptr<void> {
         auto vfs = std::make_shared<testing::FaultVfs>();
         vfs->SetCreateRefused(true);
         return vfs;
     }},
};

class UnopenableDatabaseTest : public ::testing::TestWithParam<Cause> {
protected:
    // TearDown runs before the folder member is destroyed, and also when an ASSERT ends the test
    // early, so the shared store is closed while its folder still exists.
    void TearDown() override { StorageSystem::Instance().Close(); }
    testing::TempDataFolder folder;
};

TEST_P(UnopenableDatabaseTest, LeavesEveryFileOfThePlayerAsItWas) {
    StorageSystem& storage = StorageSystem::Instance();
    ASSERT_TRUE(storage.Open(folder.path()));
    Preferences::SetInt("CurrentLevelIndex", 18);
    ASSERT_TRUE(FileStore::WriteAllText("cell.json", "{\"listOfListLayers\":[]}"));
    Vantrock::Analytics::LevelStarted(19);
    // Closing comes before the files are read, so that the bytes kept for comparison are the
    // finished state of the first run.
    storage.Close();
    const std::string cell = testing::TempDataFolder::ReadBytes(folder / "cell.json");
    const std::string analytics = testing::TempDataFolder::ReadBytes(folder / "analytics.jsonl");
    // Two empty strings would compare equal at the end and prove nothing about the analytics file.
    ASSERT_FALSE(analytics.empty());

    {
        // The cause is held only inside this block. When the block ends it is undone, so the Open
        // after it meets a normal folder.
        const std::shared_ptr<void> cause = GetParam().apply(folder.path());
        LogCapture capture;
        EXPECT_FALSE(storage.Open(folder.path()));
        EXPECT_EQ(storage.CurrentTrouble(), StorageSystem::Trouble::NotOpened);
        ASSERT_TRUE(DataFolder::ReadOnlyReason().has_value());
        EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u) << ::testing::PrintToString(capture.Texts());

        // The game plays from defaults and tries to save what it did.
        EXPECT_EQ(Preferences::GetInt("CurrentLevelIndex"), 0);
        // This is the write that could do harm: a default of 0 that reached the file would replace
        // the saved level 18.
        Preferences::SetInt("CurrentLevelIndex", 0);
        EXPECT_FALSE(FileStore::WriteAllText("cell.json", "{}"));
        EXPECT_FALSE(FileStore::Delete("cell.json"));
        // In a writable folder this event would change analytics.jsonl, which the comparison after
        // the block would show.
        Vantrock::Analytics::LevelStarted(1);
        storage.Quit();
        EXPECT_TRUE(storage.QuitSaveFailed());
        storage.Close();
    }

    EXPECT_EQ(testing::TempDataFolder::ReadBytes(folder / "cell.json"), cell);
    EXPECT_EQ(testing::TempDataFolder::ReadBytes(folder / "analytics.jsonl"), analytics);
    ASSERT_TRUE(storage.Open(folder.path()));
    // A successful Open has to lift the read-only state, or the folder would stay locked for the
    // rest of the process.
    EXPECT_FALSE(DataFolder::ReadOnlyReason().has_value());
    // The 18 from the first run is back, so the 0 set during the failed run was dropped and not
    // carried over into this one.
    EXPECT_EQ(Preferences::GetInt("CurrentLevelIndex"), 18);
}

INSTANTIATE_TEST_SUITE_P(Causes, UnopenableDatabaseTest, ::testing::ValuesIn(kCauses),
                         [](const ::testing::TestParamInfo<Cause>& info) {
                             std::string name = info.param.name;
                             // Characters that GoogleTest rejects in names become underscores, so
                             // "a full disk" is listed as "a_full_disk".
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace engine
