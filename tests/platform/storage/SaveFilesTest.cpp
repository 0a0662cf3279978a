/*
 * Tests saving typed values under a file name and a key, where the "files" are groups of rows in
 * the SQLite database shared with the preferences. Save turns a value into JSON and Load turns it
 * back, through nlohmann's conversion functions or a SaveCodec specialization. Load takes a
 * fallback, which comes back silently when nothing is stored and with a warning when the stored
 * JSON does not suit the type. Saves are readable from memory at once and reach the database with
 * a commit, so the tests use Restart to check the stored form.
 */
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFiles.h"

#include "StorageFixture.h"
#include "support/LogCapture.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Stack {
    std::string item;
    float amount = 0.0f;
    bool operator==(const Stack&) const = default;
};
// Generates to_json and from_json for Stack, which StorageRecord's own conversion needs for its
// stack member. Reading requires each listed field: a missing one throws inside nlohmann.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Stack, item, amount)

struct StorageRecord {
    int level = 0;
    float progress = 0.0f;
    std::string owner;
    bool unlocked = false;
    std::vector<int> slots;
    Stack stack;
    bool operator==(const StorageRecord&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(StorageRecord, level, progress, owner, unlocked, slots, stack)

// A type with no JSON functions of its own, saved through a SaveCodec specialization,
// the way engine types (vectors, asset references) are.
struct Offset3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Offset3&) const = default;
};

}  // namespace

// A specialization has to be declared in a namespace that encloses its template, so the unnamed
// namespace is closed above and opened again below.
template <>
struct SaveCodec<Offset3> {
    static nlohmann::json ToJson(const Offset3& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
    // Only x is required, and y and z become 0 when absent. The target is assigned after the
    // checks, so a refused value leaves it unchanged.
    static bool FromJson(const nlohmann::json& json, Offset3& v) {
        if (!json.is_object() || !json.contains("x") || !json["x"].is_number()) return false;
        v = {json["x"].get<float>(), json.value("y", 0.0f), json.value("z", 0.0f)};
        return true;
    }
};

namespace {

using SaveFilesTest = testing::StorageFixture;

const StorageRecord kRecord{12, 0.75f, "Bakery", true, {3, 1, 4}, {"Gem", 2.5f}};

TEST_F(SaveFilesTest, RecordRoundTripsThroughARestart) {
    ASSERT_TRUE(SaveFiles::Save("storage-1", kRecord, "StorageData"));
    ASSERT_TRUE(SaveFiles::Save("Cam", Offset3{1.5f, -2.0f, 0.25f}));                  // default file
    EXPECT_EQ(SaveFiles::Load("storage-1", "StorageData", StorageRecord{}), kRecord);  // from memory
    Restart();
    EXPECT_EQ(SaveFiles::Load("storage-1", "StorageData", StorageRecord{}), kRecord);
    EXPECT_EQ(SaveFiles::Load("Cam", SaveFiles::kDefaultFile, Offset3{}), (Offset3{1.5f, -2.0f, 0.25f}));
    EXPECT_TRUE(SaveFiles::FileExists("StorageData"));
    EXPECT_TRUE(SaveFiles::FileExists(SaveFiles::kDefaultFile));
}

TEST_F(SaveFilesTest, MissingFileOrKeyGivesTheDefaultSilently) {
    ASSERT_TRUE(SaveFiles::Save("storage-1", kRecord, "StorageData"));
    // Differs from a default-constructed record in level and owner, so a Load that returned
    // StorageRecord{} instead of the fallback would be caught.
    const StorageRecord fallback{1, 0.0f, "default", false, {}, {}};
    LogCapture capture;
    EXPECT_EQ(SaveFiles::Load("storage-1", "NoSuchFile", fallback), fallback);
    EXPECT_EQ(SaveFiles::Load("storage-2", "StorageData", fallback), fallback);
    EXPECT_EQ(SaveFiles::Load("Cam", SaveFiles::kDefaultFile, Offset3{}), Offset3{});
    EXPECT_EQ(SaveFiles::LoadJson("storage-2", "StorageData"), std::nullopt);
    EXPECT_FALSE(SaveFiles::FileExists("NoSuchFile"));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(SaveFilesTest, WrongShapeGivesTheDefaultWithOneWarning) {
    const StorageRecord fallback{1, 0.0f, "default", false, {}, {}};
    // Each entry is wrong for both types loaded below: StorageRecord finds no complete set of
    // fields, and Offset3 finds either no object or no "x". Both conversion routes are thus tested
    // with the same stored value.
    const std::vector<nlohmann::json> wrongShapes = {
        "just a string",
        nlohmann::json::parse(R"({"level": "twelve"})"),  // a field of the wrong type
        nlohmann::json::parse(R"({"level": 1})"),         // fields missing
        nlohmann::json::array({1, 2, 3}),
        nullptr,
    };
    for (const nlohmann::json& stored : wrongShapes) {
        SCOPED_TRACE(stored.dump());
        ASSERT_TRUE(SaveFiles::SaveJson("storage-1", stored, "StorageData"));
        LogCapture capture;
        EXPECT_EQ(SaveFiles::Load("storage-1", "StorageData", fallback), fallback);
        EXPECT_EQ(SaveFiles::Load("storage-1", "StorageData", Offset3{9, 9, 9}), (Offset3{9, 9, 9}));
        EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 2u);  // one per load
        EXPECT_EQ(capture.Lines().size(), 2u);
    }
    ASSERT_TRUE(SaveFiles::SaveJson("count", 3.5, "StorageData"));
    LogCapture capture;
    EXPECT_EQ(SaveFiles::Load("count", "StorageData", std::string("d")), "d");
    ASSERT_EQ(capture.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(capture.Texts(LogLevel::Warning)[0].find("\"count\""), std::string::npos);
}

// Numbers the target type cannot hold (a cast would be undefined or wrap) are refused like a
// value of the wrong shape: the default, with one warning naming the key.
TEST_F(SaveFilesTest, NumbersOutsideTheirTypesRangeGiveTheDefault) {
    // The type of the fallback selects the type Load converts to: 5 asks for int, 5u for unsigned
    // and 0.5f for float. Each call overwrites the same key, so the cases do not build on one
    // another.
    const auto outOfRange = [this](const char* stored, auto fallback) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(SaveFiles::SaveJson("Prices", nlohmann::json::parse(stored), "StorageData"));
        LogCapture capture;
        EXPECT_EQ(SaveFiles::Load("Prices", "StorageData", fallback), fallback);
        const auto warnings = capture.Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("\"Prices\""), std::string::npos) << warnings[0];
    };
    // Too long for a 64-bit integer, so the parser stores it as a double of about 4.4e59, and the
    // range check has to work on that.
    outOfRange("444444444444444444444444444444444444444444444444444444444441", 5);
    outOfRange("3e9", 5);
    outOfRange("-2147483649", 5);
    outOfRange("4294967296", 5u);
    outOfRange("1e300", 0.5f);
    // One element out of range refuses the whole list; 1 and 2 are not kept.
    outOfRange("[1, 2, 1e20]", std::vector<int>{7});
    outOfRange(R"({"a": 4.4e59})", std::map<std::string, int>{{"b", 1}});
    outOfRange(R"({"level": 1e10, "progress": 0.5, "owner": "x", "unlocked": true, "slots": [],
                   "stack": {"item": "Gem", "amount": 1}})",
               kRecord);
    // The level is fine here, but -3e9 sits in the nested slots list, so the check must reach
    // inside a record's members.
    outOfRange(R"({"level": 1, "progress": 0.5, "owner": "x", "unlocked": true, "slots": [1, -3e9],
                   "stack": {"item": "Gem", "amount": 1}})",
               kRecord);

    // In range, the same shapes load: the edges of int, a float with no fraction, a list, a map.
    ASSERT_TRUE(SaveFiles::SaveJson("Edge", nlohmann::json::parse("[2147483647, -2147483648, 3.0]")));
    EXPECT_EQ(SaveFiles::Load("Edge", SaveFiles::kDefaultFile, std::vector<int>{}),
              (std::vector<int>{2147483647, -2147483648, 3}));
    ASSERT_TRUE(SaveFiles::SaveJson("Map", nlohmann::json::parse(R"({"a": 2e9})")));
    // The extra parentheses keep the macro from splitting its arguments at the comma in the map's
    // template list.
    EXPECT_EQ((SaveFiles::Load("Map", SaveFiles::kDefaultFile, std::map<std::string, int>{})),
              (std::map<std::string, int>{{"a", 2000000000}}));
}

TEST_F(SaveFilesTest, DeleteFileRemovesOnlyThatFile) {
    ASSERT_TRUE(SaveFiles::Save("a", 1, "PlaceSlotData"));
    ASSERT_TRUE(SaveFiles::Save("b", 2, "PlaceSlotData"));
    // Uses the same key "a" as the file about to be deleted, so a delete that matched by key alone
    // would lose this entry.
    ASSERT_TRUE(SaveFiles::Save("a", 3, "StorageData"));
    SaveFiles::Flush();

    SaveFiles::DeleteFile("PlaceSlotData");
    EXPECT_FALSE(SaveFiles::FileExists("PlaceSlotData"));
    EXPECT_EQ(SaveFiles::Load("a", "PlaceSlotData", -1), -1);
    Restart();
    EXPECT_FALSE(SaveFiles::FileExists("PlaceSlotData"));
    EXPECT_EQ(SaveFiles::Load("a", "StorageData", -1), 3);

    // Deleted and written again within one frame: only the new key remains.
    ASSERT_TRUE(SaveFiles::Save("old", 1, "StorageData"));
    // The file still holds "a" from before the restart, while "old" is only pending. The delete
    // must cover both, yet leave the later save of "new" alone.
    SaveFiles::DeleteFile("StorageData");
    ASSERT_TRUE(SaveFiles::Save("new", 2, "StorageData"));
    Restart();
    EXPECT_FALSE(SaveFiles::KeyExists("a", "StorageData"));
    EXPECT_FALSE(SaveFiles::KeyExists("old", "StorageData"));
    EXPECT_EQ(SaveFiles::Load("new", "StorageData", -1), 2);
}

TEST_F(SaveFilesTest, SaveFilesAndPreferencesShareOneCommitPerFrame) {
    const std::uint64_t before = storage().CommitCount();
    Preferences::SetInt("MoneyCount", 100);
    ASSERT_TRUE(SaveFiles::Save("IdleInventory", kRecord, "IdleInventoryData"));
    ASSERT_TRUE(SaveFiles::Save("storage-1", kRecord, "StorageData"));
    storage().EndOfFrame();
    EXPECT_EQ(storage().CommitCount(), before + 1);
    // RawQuery returns only the first column, so file and key are joined into one. The ORDER BY
    // fixes the row order for the comparison.
    EXPECT_EQ(RawQuery("SELECT file || '/' || key FROM save_entries ORDER BY file"),
              (std::vector<std::string>{"IdleInventoryData/IdleInventory", "StorageData/storage-1"}));
    // DeleteAll of the preferences leaves the save files alone.
    Preferences::DeleteAll();
    Restart();
    EXPECT_FALSE(Preferences::HasKey("MoneyCount"));
    EXPECT_TRUE(SaveFiles::FileExists("IdleInventoryData"));
}

TEST_F(SaveFilesTest, UnwritableAndUnreadableValuesAreReported) {
    LogCapture capture;
    // JSON text has to be valid UTF-8, and nlohmann throws when asked to write these bytes.
    // SaveJson must turn that into false and one error, without leaving the key behind.
    EXPECT_FALSE(SaveFiles::SaveJson("bad", std::string("\xff\xfe not UTF-8"), "StorageData"));
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
    EXPECT_FALSE(SaveFiles::KeyExists("bad", "StorageData"));

    ASSERT_TRUE(SaveFiles::Save("good", 1, "StorageData"));
    // Closed first, because the store reads the rows when it opens: a row inserted by another
    // connection is met by the Open below.
    storage().Close();
    testing::RawQuery(databasePath(), "INSERT INTO save_entries VALUES ('StorageData', 'broken', '{oops')");
    capture.Clear();
    ASSERT_TRUE(storage().Open(folder.path()));
    // The row that cannot be parsed costs one warning and is skipped. Opening still succeeds, and
    // "good" from the same file still loads.
    EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(SaveFiles::Load("good", "StorageData", -1), 1);
    EXPECT_EQ(SaveFiles::Load("broken", "StorageData", -1), -1);
}

}  // namespace
}  // namespace engine
