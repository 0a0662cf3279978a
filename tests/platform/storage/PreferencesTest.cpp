/*
 * Exercises preferences together with the storage system that persists them: a write changes
 * memory at once, and a later commit carries it to a SQLite file. The end of a frame, Save, Commit
 * and closing can each bring that commit about. The tests look from both sides, using the getters
 * for memory and RawQuery's separate connection for the file, while CommitCount shows how many
 * transactions were made. The storage system is one shared instance, so counts are compared with a
 * value taken within the same test. Restart closes and reopens it, which makes later reads depend
 * on what the file holds.
 */
#include "platform/storage/Preferences.h"

#include "StorageFixture.h"
#include "support/LogCapture.h"

#include <sqlite3.h>

#include <string>

namespace engine {
namespace {

using PreferencesTest = testing::StorageFixture;

TEST_F(PreferencesTest, WritesOfOneFrameAreCommittedOnceAtItsEnd) {
    const std::uint64_t before = storage().CommitCount();
    for (int i = 0; i < 300; ++i) {
        Preferences::SetInt("MoneyCount", i);
        Preferences::SetInt("key" + std::to_string(i), i);
        Preferences::SetFloat("UpgradeCoolDown", 1.5f - 0.001f * i);
    }
    Preferences::SetString("name", "ringshot");
    // Reads come from memory at once; nothing has reached the file yet.
    EXPECT_EQ(Preferences::GetInt("MoneyCount"), 299);
    EXPECT_EQ(storage().CommitCount(), before);
    // The separate connection sees only committed rows, so a count of 0 proves the writes are
    // still pending.
    EXPECT_EQ(RawQuery("SELECT count(*) FROM preferences"), std::vector<std::string>{"0"});

    storage().EndOfFrame();
    EXPECT_EQ(storage().CommitCount(), before + 1);
    // 300 numbered keys plus MoneyCount, UpgradeCoolDown and name make 303 rows. The 300 writes to
    // MoneyCount end up as a single row with the last value, 299.
    EXPECT_EQ(RawQuery("SELECT count(*) FROM preferences"), std::vector<std::string>{"303"});
    EXPECT_EQ(RawQuery("SELECT value FROM preferences WHERE key = 'MoneyCount'"),
              std::vector<std::string>{"299"});

    // A frame without writes commits nothing; an explicit Save commits at once.
    storage().EndOfFrame();
    EXPECT_EQ(storage().CommitCount(), before + 1);
    Preferences::SetInt("MoneyCount", 5);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(storage().CommitCount(), before + 2);
    EXPECT_EQ(RawQuery("SELECT value FROM preferences WHERE key = 'MoneyCount'"),
              std::vector<std::string>{"5"});
}

TEST_F(PreferencesTest, NoFrameCommitsLeaveTheWritingToCommitSaveAndClose) {
    // With this setting EndOfFrame leaves changes pending however many frames pass; the other ways
    // to commit keep working.
    storage().SetFramesPerCommit(StorageSystem::kNoFrameCommits);
    const std::uint64_t before = storage().CommitCount();
    for (int frame = 0; frame < 100; ++frame) {
        Preferences::SetInt("MoneyCount", frame);
        storage().EndOfFrame();
    }
    EXPECT_EQ(storage().CommitCount(), before);
    EXPECT_EQ(RawQuery("SELECT count(*) FROM preferences WHERE key = 'MoneyCount'"),
              std::vector<std::string>{"0"});
    // The hundred pending writes to one key collapse into its last value, 99.
    EXPECT_TRUE(storage().Commit());
    EXPECT_EQ(RawQuery("SELECT value FROM preferences WHERE key = 'MoneyCount'"),
              std::vector<std::string>{"99"});

    Preferences::SetInt("MoneyCount", 100);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(RawQuery("SELECT value FROM preferences WHERE key = 'MoneyCount'"),
              std::vector<std::string>{"100"});
    // This value is left uncommitted by EndOfFrame, so finding 101 after the restart shows that
    // closing wrote it.
    Preferences::SetInt("MoneyCount", 101);
    storage().EndOfFrame();
    Restart();
    EXPECT_EQ(Preferences::GetInt("MoneyCount"), 101);
}

TEST_F(PreferencesTest, FramesPerCommitGathersFramesIntoOneCommitUntilClose) {
    storage().SetFramesPerCommit(4);
    const std::uint64_t before = storage().CommitCount();
    // The test does not assume where in a group of four the storage system starts, so it runs
    // frames until the first commit shows up. The bound of 8 ends the loop if none comes. The
    // counter is raised after the committing frame, so the last value written is frames - 1: a
    // commit on the fourth frame leaves frames at 4 and 3 in the file.
    int frames = 0;
    // Frames end until the one due to commit: every write of them goes in one transaction.
    for (; storage().CommitCount() == before && frames < 8; ++frames) {
        Preferences::SetInt("MoneyCount", frames);
        storage().EndOfFrame();
    }
    EXPECT_LE(frames, 4);
    EXPECT_EQ(RawQuery("SELECT value FROM preferences WHERE key = 'MoneyCount'"),
              std::vector<std::string>{std::to_string(frames - 1)});
    // The commit above starts a new group of four. These three frames must leave the file as it
    // was, and the fourth, which writes 103, commits them all.
    for (int i = 0; i < 3; ++i) {
        Preferences::SetInt("MoneyCount", 100 + i);
        storage().EndOfFrame();
    }
    EXPECT_EQ(storage().CommitCount(), before + 1);
    EXPECT_EQ(RawQuery("SELECT value FROM preferences WHERE key = 'MoneyCount'"),
              std::vector<std::string>{std::to_string(frames - 1)});
    Preferences::SetInt("MoneyCount", 103);
    storage().EndOfFrame();
    EXPECT_EQ(storage().CommitCount(), before + 2);
    EXPECT_EQ(RawQuery("SELECT value FROM preferences WHERE key = 'MoneyCount'"),
              std::vector<std::string>{"103"});

    // An explicit Save still commits at once.
    Preferences::SetInt("MoneyCount", 7);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(RawQuery("SELECT value FROM preferences WHERE key = 'MoneyCount'"),
              std::vector<std::string>{"7"});

    // Closing commits what is pending and forgets the setting: the next run commits each frame.
    Preferences::SetInt("MoneyCount", 8);
    Restart();
    EXPECT_EQ(Preferences::GetInt("MoneyCount"), 8);
    // Taken after reopening, so that the commit made by closing is not counted. A single frame
    // must then commit, where a group of four would still be waiting.
    const std::uint64_t reopened = storage().CommitCount();
    Preferences::SetInt("MoneyCount", 9);
    storage().EndOfFrame();
    EXPECT_EQ(storage().CommitCount(), reopened + 1);
}

TEST_F(PreferencesTest, ValuesAndTheirTypesSurviveARestart) {
    Preferences::SetInt("CurrentLevelIndex", 7);
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
    Preferences::SetInt("Negative", -2147483647 - 1);
    Preferences::SetFloat("velocity", 4.0f);  // a whole number must stay a float
    Preferences::SetFloat("UpgradeCoolDown", 0.3f);
    Preferences::SetString("digits", "12");  // digits must stay a string
    Preferences::SetString("empty", "");
    // No Save: closing commits what is pending.
    Restart();
    EXPECT_EQ(Preferences::GetInt("CurrentLevelIndex"), 7);
    EXPECT_EQ(Preferences::GetInt("Negative"), -2147483647 - 1);
    EXPECT_EQ(Preferences::GetFloat("velocity"), 4.0f);
    // A stored 4.0 must not come back as an int, so the getter for the wrong type returns the
    // default passed to it.
    EXPECT_EQ(Preferences::GetInt("velocity", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("UpgradeCoolDown"), 0.3f);
    EXPECT_EQ(Preferences::GetString("digits"), "12");
    EXPECT_EQ(Preferences::GetInt("digits", -1), -1);
    EXPECT_TRUE(Preferences::HasKey("empty"));
    // An empty string is a stored value, not a missing one, so the default is not used.
    EXPECT_EQ(Preferences::GetString("empty", "default"), "");
}

TEST_F(PreferencesTest, ReadingAnotherTypeGivesTheDefault) {
    Preferences::SetInt("int", 3);
    Preferences::SetFloat("float", 2.5f);
    Preferences::SetString("string", "text");
    // The restart at the end of the first pass makes the second read types loaded from the file
    // instead of those kept in memory. Both passes must give the same answers.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after a restart");
        EXPECT_EQ(Preferences::GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(Preferences::GetString("int", "d"), "d");
        EXPECT_EQ(Preferences::GetInt("float", -1), -1);
        EXPECT_EQ(Preferences::GetString("float", "d"), "d");
        EXPECT_EQ(Preferences::GetInt("string", -1), -1);
        EXPECT_EQ(Preferences::GetFloat("string", -1.0f), -1.0f);
        EXPECT_EQ(Preferences::GetInt("missing", 42), 42);
        EXPECT_EQ(Preferences::GetInt("missing"), 0);
        EXPECT_EQ(Preferences::GetFloat("missing"), 0.0f);
        EXPECT_EQ(Preferences::GetString("missing"), "");
        EXPECT_FALSE(Preferences::HasKey("missing"));
        Restart();
    }
    // Writing another type replaces the value and its type.
    Preferences::SetFloat("int", 1.25f);
    EXPECT_EQ(Preferences::GetInt("int", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("int"), 1.25f);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllReachTheFile) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::SetInt("c", 3);
    // Puts a, b and c in the file first, so the deletions below have to remove stored rows and not
    // merely drop pending writes.
    Preferences::Save();

    Preferences::DeleteKey("a");
    Preferences::SetInt("fresh", 9);
    Preferences::DeleteKey("fresh");  // set and deleted within one frame
    Preferences::DeleteKey("never-set");
    EXPECT_FALSE(Preferences::HasKey("a"));
    Restart();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::HasKey("fresh"));
    EXPECT_EQ(Preferences::GetInt("b"), 2);

    // DeleteAll then a write in the same frame: only the later write survives.
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("b"));
    Preferences::SetInt("Tutorial", 1);
    storage().EndOfFrame();
    // Checks the file itself: b and c were stored rows, and the DeleteAll must have removed them
    // in the same commit that added Tutorial.
    EXPECT_EQ(RawQuery("SELECT key FROM preferences"), std::vector<std::string>{"Tutorial"});
    Restart();
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("c"));
    EXPECT_EQ(Preferences::GetInt("Tutorial"), 1);
}

TEST_F(PreferencesTest, WithoutADatabaseValuesLiveInMemory) {
    Preferences::SetInt("kept", 1);
    // Closing commits "kept" before it empties memory, which is why the key is back once the
    // folder is opened again.
    storage().Close();
    EXPECT_FALSE(storage().IsOpen());
    EXPECT_FALSE(Preferences::HasKey("kept"));  // closing empties the store
    const std::uint64_t before = storage().CommitCount();
    Preferences::SetInt("memory", 5);
    // With no database open, Save reports success without doing a commit, and the value stays
    // readable from memory.
    EXPECT_TRUE(Preferences::Save());
    storage().EndOfFrame();
    EXPECT_EQ(Preferences::GetInt("memory"), 5);
    EXPECT_EQ(storage().CommitCount(), before);

    // Opening replaces memory with the file's content.
    ASSERT_TRUE(storage().Open(folder.path()));
    EXPECT_FALSE(Preferences::HasKey("memory"));
    EXPECT_EQ(Preferences::GetInt("kept"), 1);
}

TEST_F(PreferencesTest, AFailedCommitKeepsTheChangesAndIsReportedOnce) {
    Preferences::SetInt("MoneyCount", 10);
    Preferences::Save();

    // Another connection holds the write lock, so our commits cannot get in.
    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath().c_str(), &blocker), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, whereas a plain BEGIN would wait for the first
    // write statement. The lock is held until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture capture;
    Preferences::SetInt("MoneyCount", 11);
    const std::uint64_t before = storage().CommitCount();
    EXPECT_FALSE(Preferences::Save());
    Preferences::SetInt("UpgradeTarret", 2);
    // The second failure in a row must not log again, so one error covers both calls.
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(storage().CommitCount(), before);
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(Preferences::GetInt("MoneyCount"), 11);

    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
    // No value is set again after the lock is gone. This commit has to carry both changes kept
    // from the failed saves, 11 and 2, in one transaction.
    storage().EndOfFrame();
    EXPECT_EQ(storage().CommitCount(), before + 1);
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
    Restart();
    EXPECT_EQ(Preferences::GetInt("MoneyCount"), 11);
    EXPECT_EQ(Preferences::GetInt("UpgradeTarret"), 2);
}

}  // namespace
}  // namespace engine
