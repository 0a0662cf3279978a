// A link planted in the data folder never lets the game read or write what it points to: each
// file the game keeps there is refused with one clear line, and the target stays byte for byte
// as it was.

#include "platform/services/Analytics.h"
#include "platform/services/RemoteConfig.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/StorageSystem.h"

#include "StorageFixture.h"
#include "TempDataFolder.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace engine {
namespace {

// One row of the test table: which name is planted, how it is linked, and the call that meets it.
// The callback runs after the link is in place and checks the result of its own call; the checks
// common to all rows are in the test body.
struct PlantedLink {
    const char* entry;  // the name in the data folder
    bool hardLink;      // a second hard link rather than a symbolic one
    bool victimIsDb;    // the target is another program's SQLite database
    std::function<void(const std::filesystem::path& folder)> use;  // what the game does with it
};

// gtest finds this by argument-dependent lookup and uses it to show the parameter; without it a
// failure would print the struct as raw bytes.
void PrintTo(const PlantedLink& link, std::ostream* out) {
    *out << link.entry << (link.hardLink ? " (hard link)" : "");
}

// The lock and the analytics file appear with both kinds of link, because a hard link is an
// ordinary directory entry for the same file and cannot be noticed by looking for a symbolic link.
const PlantedLink kLinks[] = {
    {"ringshot.lock", false, false,
     [](const std::filesystem::path& folder) { EXPECT_FALSE(DataFolderLock::TryAcquire(folder).IsHeld()); }},
    {"ringshot.lock", true, false,
     [](const std::filesystem::path& folder) { EXPECT_FALSE(DataFolderLock::TryAcquire(folder).IsHeld()); }},
    {"analytics.jsonl", false, false,
     [](const std::filesystem::path&) { Vantrock::Analytics::LevelStarted(3); }},
    {"analytics.jsonl", true, false,
     [](const std::filesystem::path&) { Vantrock::Analytics::LevelStarted(3); }},
    {"ringshot.db", false, true,
     [](const std::filesystem::path& folder) { EXPECT_FALSE(StorageSystem::Instance().Open(folder)); }},
    {"ringshot.db-wal", false, false,
     [](const std::filesystem::path& folder) { EXPECT_FALSE(StorageSystem::Instance().Open(folder)); }},
    {"ringshot.db-shm", false, false,
     [](const std::filesystem::path& folder) { EXPECT_FALSE(StorageSystem::Instance().Open(folder)); }},
    {"remote_config.json", false, false,
     [](const std::filesystem::path&) {
         // The target is valid JSON holding a level_orders value, so a link that was followed
         // would make GetString return something.
         Vantrock::RemoteConfig::LoadFromDataFolder();
         EXPECT_FALSE(Vantrock::RemoteConfig::GetString("level_orders"));
     }},
    {"cell.json", false, false,
     [](const std::filesystem::path&) {
         // The refused read has to account for the single log line the test allows, so the write
         // after it must succeed without logging an error or a warning.
         EXPECT_FALSE(FileStore::ReadAllText("cell.json"));
         // A write replaces the link itself and leaves its target alone.
         EXPECT_TRUE(FileStore::WriteAllText("cell.json", "{}"));
     }},
};

class DataFolderLinkTest : public ::testing::TestWithParam<PlantedLink> {
protected:
    // The storage system and the remote config are shared by the whole process, so both are reset
    // for the next case. TearDown runs before the folder members are destroyed, so the database is
    // closed while its folder still exists.
    void TearDown() override {
        StorageSystem::Instance().Close();
        Vantrock::RemoteConfig::Clear();
    }
    testing::TempDataFolder folder;
    // Holds the link's target, so that following the link would lead out of the data folder.
    testing::TempFolder outside;
};

TEST_P(DataFolderLinkTest, IsRefusedWithOneLineAndItsTargetIsUntouched) {
    const PlantedLink& link = GetParam();
    const std::filesystem::path victim = outside.path() / "victim";
    // A real database with a row in it, so a link that was followed would lead to something SQLite
    // can open.
    if (link.victimIsDb) {
        testing::RawQuery(victim, "CREATE TABLE accounts (owner TEXT, balance INTEGER)");
        testing::RawQuery(victim, "INSERT INTO accounts VALUES ('someone', 100)");
    } else {
        outside.Write("victim", "{\"level_orders\": \"[3, 2, 1]\"}\n");
    }
    // Taken once the target is complete and before the game code runs, so any later difference
    // comes from the call under test.
    const std::string before = testing::TempDataFolder::ReadBytes(victim);
    // The -wal and -shm files matter only beside a database in WAL mode, so that database is made
    // first. The side file's name must be free again by the time the link is created, or
    // create_symlink throws.
    if (std::string(link.entry).starts_with("ringshot.db-"))
        testing::RawQuery(folder / "ringshot.db", "PRAGMA journal_mode = WAL");
    // A hard link cannot cross file systems, so both temporary folders have to be on the same one.
    if (link.hardLink)
        std::filesystem::create_hard_link(victim, folder / link.entry);
    else
        std::filesystem::create_symlink(victim, folder / link.entry);

    // Starts after the setup, so that only lines logged by the call under test are counted.
    LogCapture capture;
    link.use(folder.path());

    EXPECT_EQ(testing::TempDataFolder::ReadBytes(victim), before);
    const std::vector<std::string> errors = capture.Texts(LogLevel::Error);
    const std::vector<std::string> warnings = capture.Texts(LogLevel::Warning);
    // The refusal may be an error or a warning depending on the entry, but the two together must
    // come to exactly one line.
    ASSERT_EQ(errors.size() + warnings.size(), 1u) << ::testing::PrintToString(capture.Texts());
    const std::string line = errors.empty() ? warnings.front() : errors.front();
    EXPECT_NE(line.find(link.entry), std::string::npos) << line;
    EXPECT_NE(line.find(link.hardLink ? "hard link" : "symbolic link"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Entries, DataFolderLinkTest, ::testing::ValuesIn(kLinks),
                         [](const ::testing::TestParamInfo<PlantedLink>& info) {
                             std::string name = info.param.entry;
                             // gtest allows only letters, digits and underscores in these names,
                             // so ringshot.db-wal becomes ringshot_db_wal_symbolic. The suffix
                             // keeps the two rows of the same entry apart, as names must be
                             // unique.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name + (info.param.hardLink ? "_hard" : "_symbolic");
                         });

// Opening a pipe for reading normally waits until someone opens it for writing, which nobody does
// here, so a plain open would hang the test. Each of the two names must give one error.
TEST(DataFolderFiles, APipeOrAFolderUnderAFileNameIsNotReadAndDoesNotBlock) {
    testing::TempDataFolder folder;
    ASSERT_EQ(::mkfifo((folder / "cell.json").c_str(), 0644), 0);
    std::filesystem::create_directory(folder / "editor_settings.json");
    LogCapture capture;
    EXPECT_FALSE(FileStore::ReadAllText("cell.json"));
    EXPECT_FALSE(FileStore::ReadAllText("editor_settings.json"));
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 2u) << ::testing::PrintToString(capture.Texts());
}

}  // namespace
}  // namespace engine
