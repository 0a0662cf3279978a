// A full disk and a held lock: the file keeps its last good transaction, the changes wait in
// memory, frames neither stall nor hammer the disk, and the log of the database stays small.

#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFiles.h"

#include "FaultVfs.h"
#include "StorageFixture.h"

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace engine {
namespace {

using Trouble = StorageSystem::Trouble;

class StorageFullDiskTest : public testing::StorageFixture {
protected:
    // A missing log file makes the lookup fail and counts as 0, so 0 means either an emptied log
    // or none at all.
    std::uintmax_t LogBytes() const {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(databasePath().string() + "-wal", error);
        return error ? 0 : size;
    }
    /// What the file holds for a key (with the fault layer passing everything through).
    std::string OnDisk(const std::string& key) {
        // This switches the fault off and leaves it off, so a test that still needs a full disk
        // after calling OnDisk must switch it on again.
        vfs.SetDiskFull(false);
        const std::vector<std::string> rows =
            RawQuery("SELECT value FROM preferences WHERE key = '" + key + "'");
        return rows.empty() ? "absent" : rows.front();
    }

    testing::FaultVfs vfs;  // installed before the fixture opens the database
};

TEST_F(StorageFullDiskTest, StoringAnUnchangedValueCommitsNothing) {
    Preferences::SetInt("MoneyCount", 12);
    Preferences::SetFloat("velocity", 4.0f);
    SaveFiles::SaveJson("slot", {{"total", 5}}, "IdleInventoryData");
    storage().EndOfFrame();
    // The count is taken after the first commit, because that frame really does write the three
    // new values.
    const std::uint64_t before = storage().CommitCount();
    for (int frame = 0; frame < 10; ++frame) {
        Preferences::SetInt("MoneyCount", 12);
        Preferences::SetFloat("velocity", 4.0f);
        SaveFiles::SaveJson("slot", {{"total", 5}}, "IdleInventoryData");
        storage().EndOfFrame();
    }
    EXPECT_EQ(storage().CommitCount(), before);
    // A value of another type is a change, even where JSON calls it equal.
    SaveFiles::SaveJson("slot", {{"total", 5.0}}, "IdleInventoryData");
    // MoneyCount goes from the int 12 to the float 12.0 and total from 5 to 5.0. Both changes fall
    // in one frame, so together they add a single commit.
    Preferences::SetFloat("MoneyCount", 12.0f);
    storage().EndOfFrame();
    EXPECT_EQ(storage().CommitCount(), before + 1);
}

TEST_F(StorageFullDiskTest, TheLogStaysSmallWhenEveryFrameCommitsAndIsEmptiedAtAQuietMoment) {
    // The number differs in each frame, so each EndOfFrame has something to commit and the log
    // gets 3000 chances to grow.
    for (int frame = 0; frame < 3000; ++frame) {
        Preferences::SetInt("MoneyCount", frame);
        storage().EndOfFrame();
        ASSERT_LE(LogBytes(), 2u * StorageDatabase::kJournalSizeLimit) << "frame " << frame;
    }
    // Without a log that holds something here, the size of 0 after the quiet frames would prove
    // nothing.
    EXPECT_GT(LogBytes(), 0u);
    for (std::uint64_t frame = 0; frame < StorageSystem::kQuietFrames; ++frame) storage().EndOfFrame();
    EXPECT_EQ(LogBytes(), 0u);
    // The log is empty by now, so the last value, 2999, must have reached the database file
    // itself.
    EXPECT_EQ(OnDisk("MoneyCount"), "2999");
}

TEST_F(StorageFullDiskTest, AFullDiskKeepsTheLastGoodDataRetriesGentlyAndRecovers) {
    Preferences::SetInt("CurrentLevelIndex", 10);
    storage().EndOfFrame();

    vfs.SetDiskFull(true);
    Preferences::SetInt("CurrentLevelIndex", 11);
    storage().EndOfFrame();
    EXPECT_EQ(storage().CurrentTrouble(), Trouble::StorageFull);
    EXPECT_EQ(Preferences::GetInt("CurrentLevelIndex"), 11);  // the game plays on from memory

    // The next tries come after a pause that doubles, not at every frame.
    std::vector<std::uint64_t> tries;
    // The count starts after the failed commit above, so only the retries are recorded.
    int writes = vfs.WriteAttempts();
    for (std::uint64_t frame = 1; frame <= 250; ++frame) {
        // A fresh change in each frame gives the store a reason to write every time; only the
        // pause holds it back.
        Preferences::SetInt("MoneyCount", static_cast<int>(frame));
        storage().EndOfFrame();
        if (vfs.WriteAttempts() != writes) tries.push_back(frame);
        writes = vfs.WriteAttempts();
    }
    // Pauses of first, 2 * first and 4 * first frames put the tries at first, 3 * first and 7 *
    // first. The 250 frames must reach the third try but end before a fourth.
    const std::uint64_t first = StorageSystem::kFirstRetryFrames;
    EXPECT_EQ(tries, (std::vector<std::uint64_t>{first, 3 * first, 7 * first})) << "frames of the retries";
    EXPECT_EQ(OnDisk("CurrentLevelIndex"), "10");
    EXPECT_EQ(RawQuery("PRAGMA integrity_check"), std::vector<std::string>{"ok"});

    // Space again: the next try writes everything that waited.
    vfs.SetDiskFull(false);
    // No pause is longer than kMaxRetryFrames, so this many frames must include a try, whichever
    // pause is running.
    for (std::uint64_t frame = 0; frame < StorageSystem::kMaxRetryFrames; ++frame) storage().EndOfFrame();
    EXPECT_EQ(storage().CurrentTrouble(), Trouble::None);
    EXPECT_EQ(OnDisk("CurrentLevelIndex"), "11");
    EXPECT_EQ(OnDisk("MoneyCount"), "250");
}

TEST_F(StorageFullDiskTest, AQuitSaveOnAFullDiskIsReportedAndTheFileKeepsItsLastGoodData) {
    Preferences::SetInt("CurrentLevelIndex", 10);
    storage().EndOfFrame();
    vfs.SetDiskFull(true);
    Preferences::SetInt("CurrentLevelIndex", 50);
    storage().Quit();
    EXPECT_TRUE(storage().QuitSaveFailed());
    storage().Close();
    // The failure has to outlive Close, so that it can still be asked for after the store is shut.
    // Only the successful Open below clears it.
    EXPECT_TRUE(storage().QuitSaveFailed());
    EXPECT_EQ(OnDisk("CurrentLevelIndex"), "10");
    ASSERT_TRUE(storage().Open(folder.path()));
    EXPECT_FALSE(storage().QuitSaveFailed());
    EXPECT_EQ(Preferences::GetInt("CurrentLevelIndex"), 10);
}

TEST_F(StorageFullDiskTest, AFrameNeverWaitsForALockAnotherProcessHolds) {
    Preferences::SetInt("MoneyCount", 1);
    storage().EndOfFrame();
    sqlite3* blocker = nullptr;
    // Naming SQLite's own "unix" layer keeps this second connection off the fault layer, so its
    // calls don't mix with the store's.
    ASSERT_EQ(sqlite3_open_v2(databasePath().c_str(), &blocker, SQLITE_OPEN_READWRITE, "unix"), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write.
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    for (int frame = 0; frame < 100; ++frame) {
        Preferences::SetInt("MoneyCount", frame + 2);
        storage().EndOfFrame();
    }
    EXPECT_FALSE(Preferences::Save());
    // SQLite waits for a lock by sleeping through its file layer, so zero microseconds slept means
    // that neither the frames nor Save waited.
    EXPECT_EQ(vfs.SleptMicroseconds(), 0) << "a commit waited for the lock";
    EXPECT_EQ(storage().CurrentTrouble(), Trouble::StorageBusy);

    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
    // No frame passes between the release of the lock and this call, so an explicit save must try
    // at once. It writes 101, the value of the last blocked frame (99 + 2).
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(storage().CurrentTrouble(), Trouble::None);
    EXPECT_EQ(OnDisk("MoneyCount"), "101");
}

}  // namespace
}  // namespace engine
