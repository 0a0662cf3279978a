/*
 * Checks the JSON form of the ring record and the file that holds it. The text tests compare exact
 * strings and go through ToJson and FromJson without touching the disk. The file tests point
 * DataFolder at a temporary folder, then use Save and Read and watch the log, where a missing file
 * and a damaged one must behave differently.
 */
#include "platform/base/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileStore.h"
#include "ringsave/JsonSave.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

using ZarvoGame::JsonSave;
using ZarvoGame::ListClass;
using ZarvoGame::ListClassProperties;
using ZarvoGame::ListLayers;

// Each inner list becomes one layer, in the given order. The braces fill a brick as count first,
// then flag, so {10, false} is brickCount 10 and brickControl false.
ListClass Record(const std::vector<std::vector<ListClassProperties>>& rings) {
    ListClass cell;
    for (const auto& bricks : rings) cell.listOfListLayers.push_back(ListLayers{bricks});
    return cell;
}

struct Written {
    const char* what;
    ListClass record;
    std::string text;
};

TEST(RingProgressText, IsCompactWithKeysInFieldOrderAndReadsBackTheSame) {
    // Besides the plain cases, the table holds a ring without bricks, which must stay as an empty
    // array, and both ends of the 32-bit range.
    const std::vector<Written> cases = {
        {"empty", Record({}), R"({"listOfListLayers":[]})"},
        {"one ring, a whole and a broken brick", Record({{{10, false}, {0, true}}}),
         R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":10,"brickControl":false},{"brickCount":0,"brickControl":true}]}]})"},
        {"an empty ring between two", Record({{{1, false}}, {}, {{-7, true}}}),
         R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":1,"brickControl":false}]},{"listOflistClassProperties":[]},{"listOflistClassProperties":[{"brickCount":-7,"brickControl":true}]}]})"},
        {"the largest points", Record({{{2147483647, false}, {-2147483648, false}}}),
         R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":2147483647,"brickControl":false},{"brickCount":-2147483648,"brickControl":false}]}]})"},
    };
    for (const Written& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(JsonSave::ToJson(c.record), c.text);
        const std::optional<ListClass> read = JsonSave::FromJson(c.text);
        // Stops the test before the empty optional would be dereferenced.
        ASSERT_TRUE(read.has_value());
        // The record is compared through its text: the first check has already tied that text to
        // the original record.
        EXPECT_EQ(JsonSave::ToJson(*read), c.text);
    }
}

TEST(RingProgressText, MissingKeysTakeTheirDefaultsAndOtherKeysAreIgnored) {
    // Pairs of input and the text written back. A brick with only a count gets false, one with
    // only a flag gets 0, and an empty object gets both. Unknown keys vanish at each level, even
    // with a null value, and spaces or line breaks do not matter.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{}", R"({"listOfListLayers":[]})"},
        {R"({"listOfListLayers":[{}]})", R"({"listOfListLayers":[{"listOflistClassProperties":[]}]})"},
        {R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":4},{"brickControl":true},{}]}]})",
         R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":4,"brickControl":false},{"brickCount":0,"brickControl":true},{"brickCount":0,"brickControl":false}]}]})"},
        {R"({"level":3,"listOfListLayers":[{"name":"a","listOflistClassProperties":[{"brickCount":2,"x":null}]}]})",
         R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":2,"brickControl":false}]}]})"},
        {" {\n  \"listOfListLayers\" : [ ]\n} ", R"({"listOfListLayers":[]})"},
    };
    for (const auto& [text, expected] : cases) {
        const std::optional<ListClass> read = JsonSave::FromJson(text);
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(JsonSave::ToJson(*read), expected) << text;
    }
}

TEST(RingProgressText, WhatIsNotARecordGivesNothing) {
    // Goes from broken text through wrong types at each level to numbers that do not fit. Cut to
    // 32 bits, 4294967296 would become 0 and 18446744073709551615 would become -1, so they must be
    // refused and not wrapped. A known key set to null is refused too, unlike a key that is
    // absent.
    for (const char* text : {
             "",
             "not json",
             R"({"listOfListLayers":[)",
             "[]",
             "null",
             "42",
             R"({"listOfListLayers":5})",
             R"({"listOfListLayers":{}})",
             R"({"listOfListLayers":[3]})",
             R"({"listOfListLayers":[{"listOflistClassProperties":{}}]})",
             R"({"listOfListLayers":[{"listOflistClassProperties":[true]}]})",
             R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":"3"}]}]})",
             R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":2.5}]}]})",
             R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":4294967296}]}]})",
             R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":18446744073709551615}]}]})",
             R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":-2147483649}]}]})",
             R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickControl":1}]}]})",
             R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":null}]}]})",
         })
        EXPECT_FALSE(JsonSave::FromJson(text).has_value()) << text;
}

/// The file itself, in a data folder of its own.
class RingProgressFile : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::SetRoot(folder.path()); }
    // Runs before the folder member is destroyed, so the root does not point at a folder that is
    // gone.
    void TearDown() override { DataFolder::ResetRoot(); }
    TempFolder folder;
};

TEST_F(RingProgressFile, SaveReplacesTheFileAndReadGivesTheRecordBack) {
    ASSERT_TRUE(JsonSave::Save(Record({{{5, false}, {0, true}}, {{1, false}}})));
    // The second record is shorter than the first, so leftover bytes of the old text would show in
    // the comparison.
    ASSERT_TRUE(JsonSave::Save(Record({{{3, false}}})));
    EXPECT_EQ(
        FileStore::ReadAllText("cell.json").value_or(""),
        R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":3,"brickControl":false}]}]})");
    const std::optional<ListClass> read = JsonSave::Read();
    ASSERT_TRUE(read.has_value());
    // The size is asserted first, because the next check indexes into the list.
    ASSERT_EQ(read->listOfListLayers.size(), 1u);
    EXPECT_EQ(read->listOfListLayers[0].listOflistClassProperties[0].brickCount, 3);
}

TEST_F(RingProgressFile, NoFileGivesNothingWithoutALogLine) {
    // The capture starts before Read, so a line logged during the call would be caught.
    LogCapture log;
    EXPECT_FALSE(JsonSave::Read().has_value());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RingProgressFile, ABadFileGivesNothingWithOneWarningNamingIt) {
    // Well-formed JSON with a count of the wrong type, so the warning has to cover unusable
    // records and not just syntax errors.
    folder.Write("cell.json",
                 R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":"ten"}]}]})");
    LogCapture log;
    EXPECT_FALSE(JsonSave::Read().has_value());
    const std::vector<LogLine> lines = log.Lines();
    // Exactly one line: none would hide the damage and several would repeat it. The assert also
    // protects the index below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].text.find("cell.json"), std::string::npos) << lines[0].text;
}

}  // namespace
}  // namespace engine::testing
