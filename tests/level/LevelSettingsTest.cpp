/*
 * Checks how the catalogue's level lists are built and how a remote JSON value can replace them.
 * The authored editor lists are the fixed source, while the sorted and random lists are the
 * working ones that SortLevelsIfRemoteConfigExist may change. The table-driven test stores a value
 * under level_orders, runs the sort and compares both working lists, the untouched authored list
 * and the number of warnings. The remaining tests cover the printed form of an order and loading
 * templates from a folder.
 */
#include "level/LevelFixture.h"
#include "support/LogCapture.h"

namespace engine::testing {
namespace {

class LevelSettingsTest : public LevelFixture {
protected:
    // Reduces a list to names, so that expectations can be written as plain strings and failures
    // print readably.
    std::vector<std::string> Names(const TemplateList& list) {
        std::vector<std::string> names;
        for (const auto& t : list) names.push_back(t->Name());
        return names;
    }
};

TEST_F(LevelSettingsTest, WithoutARemoteValueTheAuthoredOrderStays) {
    LevelSettings* settings = MakeCatalogue(3, 1);
    settings->SortLevelsIfRemoteConfigExist();
    EXPECT_EQ(Names(settings->sortedLevelTemplates),
              (std::vector<std::string>{"Level 1", "Level 2", "Level 3"}));
    EXPECT_EQ(Names(settings->randomLevelTemplates), (std::vector<std::string>{"Level 4"}));
}

struct RemoteCase {
    const char* name;
    const char* value;
    std::vector<std::string> sorted;
    std::vector<std::string> randoms;
    // Counts logged warnings: 0 for a usable or absent value, 1 for one that cannot be read as an
    // order.
    int warnings;
};

class RemoteOrderTest : public LevelSettingsTest, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteOrderTest, RemoteValueReplacesEachListOnlyWhenItNamesKnownTemplates) {
    const RemoteCase& c = GetParam();
    LevelSettings* settings = MakeCatalogue(3, 1);
    Vantrock::RemoteConfig::Set("level_orders", c.value);
    // Capturing starts after the catalogue is built, right before the sort whose warnings are
    // counted.
    LogCapture capture;
    settings->SortLevelsIfRemoteConfigExist();
    EXPECT_EQ(Names(settings->sortedLevelTemplates), c.sorted);
    EXPECT_EQ(Names(settings->randomLevelTemplates), c.randoms);
    EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), static_cast<std::size_t>(c.warnings));
    EXPECT_EQ(Names(settings->editorSortedLevelTemplates),
              (std::vector<std::string>{"Level 1", "Level 2", "Level 3"}))
        << "the authored lists are never changed";
}

// These mirror what MakeCatalogue(3, 1) builds; a change to those counts has to be made here as
// well.
const std::vector<std::string> kAuthored{"Level 1", "Level 2", "Level 3"};
const std::vector<std::string> kAuthoredRandom{"Level 4"};

// Unknown names are dropped and repeated ones kept, so Level 1, Level 1, Nope, Level 2 gives three
// entries. A list left with no known name falls back to its authored one, separately from the
// other list. A malformed value is rejected whole: in MissingArray the valid defaults entry is
// ignored because randoms is absent. JSON null and an empty string count as no value and stay
// silent.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteOrderTest,
    ::testing::Values(
        RemoteCase{"Reordered",
                   R"({"defaults": ["Level 3", "Level 1", "Level 2"], "randoms": []})",
                   {"Level 3", "Level 1", "Level 2"},
                   kAuthoredRandom,
                   0},
        RemoteCase{"SubsetAndRandoms",
                   R"({"defaults": ["Level 2"], "randoms": ["Level 1", "Level 3"]})",
                   {"Level 2"},
                   {"Level 1", "Level 3"},
                   0},
        RemoteCase{"UnknownNames", R"({"defaults": ["Nope"], "randoms": ["Gone"]})", kAuthored,
                   kAuthoredRandom, 0},
        RemoteCase{"Repeated",
                   R"({"defaults": ["Level 1", "Level 1", "Nope", "Level 2"], "randoms": []})",
                   {"Level 1", "Level 1", "Level 2"},
                   kAuthoredRandom,
                   0},
        RemoteCase{"JsonNull", "null", kAuthored, kAuthoredRandom, 0},
        RemoteCase{"Empty", "", kAuthored, kAuthoredRandom, 0},
        RemoteCase{"NotJson", "{defaults: [", kAuthored, kAuthoredRandom, 1},
        RemoteCase{"MissingArray", R"({"defaults": ["Level 2"]})", kAuthored, kAuthoredRandom, 1},
        RemoteCase{"WrongShape", R"({"defaults": "Level 2", "randoms": []})", kAuthored, kAuthoredRandom, 1},
        RemoteCase{"NotAnObject", R"(["Level 2"])", kAuthored, kAuthoredRandom, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelOrders, ToStringListsBothArrays) {
    // Entries are joined by a comma and a line break, with none after the last. An empty array
    // therefore leaves one blank line between its brackets.
    EXPECT_EQ((LevelOrders{{"a", "b"}, {"c"}}).ToString(),
              "defaults: [\na,\nb\n]\n---------\nrandoms: [\nc\n]");
    EXPECT_EQ(LevelOrders{}.ToString(), "defaults: [\n\n]\n---------\nrandoms: [\n\n]");
}

TEST_F(LevelSettingsTest, LoadAllLevelTemplatesReadsTheLastFolderSegment) {
    // Written in the order B, A, so the expected A, B shows that the result does not follow the
    // order of writing.
    content.Write("Resources/Levels/B.json", R"({"type": "ObjectTemplate", "objects": [{"name": "B"}]})");
    content.Write("Resources/Levels/A.json", R"({"type": "ObjectTemplate", "objects": [{"name": "A"}]})");
    LevelSettings settings;
    settings.LoadAllLevelTemplates();
    EXPECT_EQ(Names(settings.allLevelTemplates), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(settings.totalLevelCount, 2);
}

}  // namespace
}  // namespace engine::testing
