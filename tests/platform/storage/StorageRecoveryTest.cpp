/*
 * Spoils a database that was filled and closed, opens it again and checks that the store moves the
 * bad file aside, logs one error and carries on empty but usable. Each row of a table pairs a name
 * with a function that does the damage, and one parameterised test takes every row through the
 * same steps. The store must be closed before the damage is done, and the damaged bytes must be
 * read before it is opened again, because opening moves them. A separate test covers a path where
 * no database can be opened, so that values live in memory only.
 */
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFiles.h"

#include "StorageFixture.h"
#include "support/LogCapture.h"
#include "support/TextShape.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace engine {
namespace {

// Ways a database file ends up unreadable.
struct Damage {
    // The name becomes part of the test's name, and the test also searches it for "stale log" to
    // choose an extra check, so rewording a row can drop that check.
    const char* name;
    std::function<void(const std::filesystem::path& db)> apply;
};

// GoogleTest finds this through the namespace of Damage and prints the name in failures instead of
// the raw bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

void Truncate(const std::filesystem::path& db, std::uintmax_t size) {
    std::filesystem::resize_file(db, size);
}

std::string Garbage(std::size_t size) {
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// The added 123 bytes keep the first cut off a page boundary: a file of 20480 bytes shrinks to
// 10363, about two and a half pages of 4096. The second cut, at 60 bytes, falls inside SQLite's
// 100-byte header.
const Damage kDamages[] = {
    {"truncated mid-file",
     [](const std::filesystem::path& db) { Truncate(db, std::filesystem::file_size(db) / 2 + 123); }},
    {"truncated inside the header", [](const std::filesystem::path& db) { Truncate(db, 60); }},
    {"a data page overwritten",
     [](const std::filesystem::path& db) {
         std::string bytes = testing::TempDataFolder::ReadBytes(db);
         const std::string noise = Garbage(1500);
         // The noise covers bytes 12388 to 13887, inside the fourth page of 4096 bytes, and leaves
         // the header intact. FillAndClose asserts a file of more than 16 KiB, so the range always
         // lies within it.
         bytes.replace(3 * 4096 + 100, noise.size(), noise);
         testing::TempDataFolder::WriteBytes(db, bytes);
     }},
    {"garbage",
     [](const std::filesystem::path& db) {
         testing::TempDataFolder::WriteBytes(db, Garbage(std::filesystem::file_size(db)));
     }},
    {"garbage with a stale log beside it",
     [](const std::filesystem::path& db) {
         testing::TempDataFolder::WriteBytes(db, Garbage(8192));
         testing::TempDataFolder::WriteBytes(db.string() + "-wal", Garbage(4096));
     }},
    {"a database of someone else's tables",
     [](const std::filesystem::path& db) {
         std::filesystem::remove(db);
         // This file is a sound SQLite database; only the columns of its table are wrong. The old
         // file has to go first, since it already has a table of this name.
         testing::RawQuery(db, "CREATE TABLE preferences (name TEXT, number INTEGER)");
     }},
};

class StorageRecoveryTest : public testing::StorageFixture, public ::testing::WithParamInterface<Damage> {
protected:
    // A database of several pages, so damage hits real data.
    void FillAndClose() {
        // 400 values of 100 characters make about 40,000 bytes, well above the 16 KiB asserted
        // below.
        for (int i = 0; i < 400; ++i)
            Preferences::SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
        Preferences::SetInt("MoneyCount", 1234);
        SaveFiles::SaveJson("IdleInventory", {{"total", 5}}, "IdleInventoryData");
        storage().Close();
        // Good pages left in a log could hide damage done to the database file alone, so closing
        // must leave no log behind.
        ASSERT_FALSE(std::filesystem::exists(databasePath().string() + "-wal"));
        ASSERT_GT(std::filesystem::file_size(databasePath()), 16u * 1024);
    }
};

TEST_P(StorageRecoveryTest, UnreadableDatabaseIsSetAsideAndTheStoreStartsEmpty) {
    FillAndClose();
    GetParam().apply(databasePath());
    const std::string damagedBytes = testing::TempDataFolder::ReadBytes(databasePath());

    LogCapture capture;
    ASSERT_TRUE(storage().Open(folder.path()));  // the game still starts
    ASSERT_EQ(capture.Lines().size(), 1u);
    const LogLine line = capture.Lines()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;

    // The bad file is kept, byte for byte, under the corrupt name the error line gives.
    std::string aside;
    for (const std::string& name : folder.Names())
        if (engine::testing::HasShape(name, "ringshot.db.corrupt-99999999-999999")) aside = name;
    ASSERT_FALSE(aside.empty()) << ::testing::PrintToString(folder.Names());
    EXPECT_NE(line.text.find(aside), std::string::npos) << line.text;
    EXPECT_EQ(testing::TempDataFolder::ReadBytes(folder / aside), damagedBytes);
    for (const std::string& name : folder.Names()) EXPECT_TRUE(name.starts_with("ringshot.db")) << name;
    if (std::string(GetParam().name).find("stale log") != std::string::npos) {
        // A log left under its old name would lie beside the new database, so it has to move
        // together with the file it belongs to.
        EXPECT_TRUE(std::filesystem::exists(folder / (aside + "-wal")));
    }

    // Defaults, and a store that works: values written now survive a restart.
    EXPECT_EQ(Preferences::GetInt("MoneyCount"), 0);
    EXPECT_FALSE(Preferences::HasKey("key1"));
    EXPECT_FALSE(SaveFiles::FileExists("IdleInventoryData"));
    Preferences::SetInt("MoneyCount", 7);
    SaveFiles::SaveJson("IdleInventory", {{"total", 1}}, "IdleInventoryData");
    // The error from the first opening is dropped here, so that the restart is judged by its own
    // lines.
    capture.Clear();
    Restart();
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(Preferences::GetInt("MoneyCount"), 7);
    EXPECT_EQ(SaveFiles::LoadJson("IdleInventory", "IdleInventoryData"), (nlohmann::json{{"total", 1}}));
    EXPECT_EQ(RawQuery("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

INSTANTIATE_TEST_SUITE_P(Damages, StorageRecoveryTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "truncated mid-file" becomes "truncated_mid_file".
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(StorageRecovery, AFolderThatCannotHoldTheDatabaseRunsFromMemory) {
    testing::TempDataFolder folder;
    // The database name is taken by a folder: nothing can be opened, nothing is moved.
    std::filesystem::create_directories(folder / "ringshot.db/inner");
    LogCapture capture;
    EXPECT_FALSE(StorageSystem::Instance().Open(folder.path()));
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(folder / "ringshot.db/inner"));
    Preferences::SetInt("MoneyCount", 3);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(Preferences::GetInt("MoneyCount"), 3);
    // The store is shared by the whole process, so it is closed before the folder goes away and
    // the next test begins.
    StorageSystem::Instance().Close();
}

}  // namespace
}  // namespace engine
