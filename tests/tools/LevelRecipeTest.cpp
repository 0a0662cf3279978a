// Level recipes as designers write them: what a short recipe means, and how a mistake is
// reported (the file and the JSON path of the bad value, never a crash or a half-built level).
#include "LevelRecipe.h"
#include "RecipeCatalogue.h"
#include "RecipeError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace contentgen {
namespace {

// One recipe mixes short and long brick forms and leaves out different fields in different rings,
// so each default stands next to a case that overrides it.
TEST(LevelRecipe, AShortRecipeGetsTheDocumentedDefaults) {
    const LevelRecipe level = ParseLevelRecipe(R"({
        "name": "Level 7",
        "dollars": 3,
        "rings": [
            {"bricks": 10, "pattern": ["plain 2", "stone 12", {"kind": "coin", "points": 4, "dollars": 1}]},
            {"bricks": 14, "color": "#12AB3C", "pattern": [{"kind": "buff", "points": 5}]},
            {"bricks": 18, "turn": "right", "radius": 4.0, "color": "sky", "pattern": ["money 9"]},
            {"bricks": 20, "pattern": [{"kind": "stone", "points": 9, "gem": 4}]}
        ]})",
                                               "levels/07.json");
    EXPECT_EQ(level.name, "Level 7");
    // The file name passed in is kept with the level, so later errors can say where the level came
    // from.
    EXPECT_EQ(level.file, "levels/07.json");
    ASSERT_EQ(level.rings.size(), 4u);
    // The sum of the rings' brick counts: 10 + 14 + 18 + 20. The length of a pattern plays no part
    // in it.
    EXPECT_EQ(level.BrickCount(), 62);

    // Rings 0.8 apart from 1.6; an explicit radius moves the rings after it too.
    EXPECT_FLOAT_EQ(level.rings[0].radius, 1.6f);
    EXPECT_FLOAT_EQ(level.rings[1].radius, 2.4f);
    // The recipe sets 4.0 where the spacing alone would give 3.2; the next ring then counts on
    // from 4.0 to 4.8.
    EXPECT_FLOAT_EQ(level.rings[2].radius, 4.0f);
    EXPECT_FLOAT_EQ(level.rings[3].radius, 4.8f);
    // Turning alternates unless a ring says otherwise.
    EXPECT_TRUE(level.rings[0].turnsRight);
    // Rings with an even index turn right and those with an odd index left, so the second ring is
    // the first to turn left.
    EXPECT_FALSE(level.rings[1].turnsRight);
    EXPECT_TRUE(level.rings[2].turnsRight);
    EXPECT_FALSE(level.rings[3].turnsRight);
    EXPECT_EQ(level.rings[0].color, DefaultRingColor(0));
    EXPECT_EQ(level.rings[1].color, "#12AB3C");
    // A colour may be a hex value, kept as written, or a palette name, which is replaced by the
    // palette's value.
    EXPECT_EQ(level.rings[2].color, PaletteColor("sky"));

    // The pattern repeats round the ring.
    const RingRecipe& first = level.rings[0];
    // The pattern has three entries, so the index wraps modulo 3: brick 3 takes entry 0, brick 4
    // entry 1 and brick 9 entry 0 again.
    EXPECT_EQ(first.Brick(3).kind, BrickKind::Plain);
    EXPECT_EQ(first.Brick(4).kind, BrickKind::Stone);
    EXPECT_EQ(first.Brick(9).kind, BrickKind::Plain);
    // A brick without its own dollars takes the level's 3; the coin brick at index 2 gives 1 and
    // keeps it.
    EXPECT_EQ(first.Brick(0).dollars, 3);
    EXPECT_EQ(first.Brick(2).dollars, 1);
    // "stone 12" hides a gem of a quarter of the points.
    EXPECT_EQ(first.Brick(1).points, 12);
    EXPECT_EQ(first.Brick(1).gem, 3);
    // An explicit gem replaces the quarter rule, which would give 2 for 9 points.
    EXPECT_EQ(level.rings[3].Brick(0).gem, 4);

    const BrickRecipe& buff = level.rings[1].Brick(0);
    EXPECT_EQ(buff.kind, BrickKind::Buff);
    // The recipe gives the buff only its points; income, time and ball speed are filled in by the
    // parser.
    EXPECT_EQ(buff.income, 2);
    EXPECT_EQ(buff.incomeTime, 10);
    EXPECT_EQ(buff.ballSpeed, 2);
    EXPECT_EQ(buff.dollars, 0) << "a buff block pays nothing";
}

// One faulty recipe with the error it must cause. The fields are bare pointers, so the texts must
// outlive the tests. An empty path stands for the document root, and message is a fragment to be
// found in the full error text.
struct BadRecipe {
    const char* label;
    const char* text;
    const char* path;
    const char* message;
};

// Wraps the inside of a pattern array in a valid recipe with one ring of ten bricks, so the fault
// under test is the only one. The extra text goes straight after the array and has to bring its
// own leading comma.
std::string Ring(const std::string& pattern, const std::string& extra = "") {
    return R"({"name": "L", "rings": [{"bricks": 10, "pattern": [)" + pattern + "]" + extra + "}]}";
}

class LevelRecipeErrors : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(LevelRecipeErrors, NameTheFileAndThePathOfTheBadValue) {
    const BadRecipe& bad = GetParam();
    try {
        // The result is dropped: returning at all is the failure, reported by the next line.
        ParseLevelRecipe(bad.text, "recipes/levels/05.json");
        FAIL() << "accepted: " << bad.text;
    } catch (const RecipeError& error) {
        EXPECT_EQ(error.file(), "recipes/levels/05.json");
        EXPECT_EQ(error.path(), bad.path);
        const std::string what = error.what();
        // rfind with position 0 matches only at the very start, so the comparison with 0 is a
        // prefix test. The text must begin with file, path and colons, and an empty path is
        // printed as "/".
        EXPECT_EQ(
            what.rfind(std::string("recipes/levels/05.json: ") + (*bad.path ? bad.path : "/") + ": ", 0), 0u)
            << what;
        EXPECT_NE(what.find(bad.message), std::string::npos) << what;
    }
}

// The texts are globals because BadRecipe stores just the pointer from c_str(); a temporary string
// would be gone by the time a test reads it.
const std::string kBrokenJson = R"({"name": "L", "rings": [)";
const std::string kUnknownKind = Ring(R"("plain 2", "cion 3")");
const std::string kPointsNotANumber = Ring(R"("plain two")");
const std::string kShortFormTooLong = Ring(R"("plain 2 3")");
const std::string kZeroPoints = Ring(R"({"kind": "plain", "points": 0})");
const std::string kFractionalPoints = Ring(R"({"kind": "plain", "points": 2.5})");
const std::string kTypoKey = Ring(R"({"kind": "plain", "ponts": 2})");
const std::string kGemOnPlain = Ring(R"({"kind": "plain", "points": 2, "gem": 1})");
const std::string kIncomeOnStone = Ring(R"({"kind": "stone", "points": 9, "income": 2})");
const std::string kZeroIncome = Ring(R"({"kind": "buff", "points": 3, "income": 0})");
// 6 points less a gem of 2 leave 4 for the stone, one short of the required 5. The recipe with 9
// points and a gem of 4 leaves exactly 5 and is accepted above.
const std::string kThinStone = Ring(R"({"kind": "stone", "points": 6, "gem": 2})");
const std::string kNoGem = Ring(R"({"kind": "stone", "points": 9, "gem": 0})");
// One above the limit of 8 coins; the money case below is likewise one above its limit of 30.
const std::string kTallCoins = Ring(R"("coin 9")");
const std::string kTallMoney = Ring(R"("money 31")");
const std::string kEmptyPattern = Ring("");
const std::string kBadTurn = Ring(R"("plain 1")", R"(, "turn": "up")");
const std::string kBadColour = Ring(R"("plain 1")", R"(, "color": "#12345G")");
// No radius is given, so the ring gets the default 1.6, and its 40 bricks are far above the 18
// that fit there.
const std::string kCrowded = R"({"name": "L", "rings": [{"bricks": 40, "pattern": ["plain 1"]}]})";
// The first ring defaults to 1.6 and the second asks for 2.0, which leaves 0.4 between them where
// the default spacing is 0.8.
const std::string kOverlap =
    R"({"name": "L", "rings": [{"bricks": 10, "pattern": ["plain 1"]}, {"bricks": 10, "radius": 2.0, "pattern": ["plain 1"]}]})";
// Nine valid rings, one more than allowed, built by a lambda that runs once during initialisation.
// The comma goes before each ring except the first.
const std::string kNineRings = [] {
    std::string rings;
    for (int i = 0; i < 9; ++i)
        rings += std::string(i ? "," : "") + R"({"bricks": 10, "pattern": ["plain 1"]})";
    return R"({"name": "L", "rings": [)" + rings + "]}";
}();

// The label becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique. The cases NoName and SlashInName also have an empty ring list, yet expect
// the name error: the name is checked before the rings.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRecipeErrors,
    ::testing::Values(
        BadRecipe{"NotJson", kBrokenJson.c_str(), "", "not valid JSON"},
        BadRecipe{"NotAnObject", "[1, 2]", "", "expected an object"},
        BadRecipe{"NoName", R"({"rings": []})", "", "missing \"name\""},
        BadRecipe{"SlashInName", R"({"name": "a/b", "rings": []})", "/name", "without '/'"},
        BadRecipe{"UnknownTopKey", R"({"name": "L", "ring": []})", "/ring", "unknown key \"ring\""},
        BadRecipe{"NoRings", R"({"name": "L", "rings": []})", "/rings", "at least one ring"},
        BadRecipe{"TooManyRings", kNineRings.c_str(), "/rings", "at most 8 rings"},
        BadRecipe{"UnknownKind", kUnknownKind.c_str(), "/rings/0/pattern/1", "unknown brick kind \"cion\""},
        BadRecipe{"PointsNotANumber", kPointsNotANumber.c_str(), "/rings/0/pattern/0", "not a whole number"},
        BadRecipe{"ShortFormTooLong", kShortFormTooLong.c_str(), "/rings/0/pattern/0", "\"<kind> <points>\""},
        BadRecipe{"ZeroPoints", kZeroPoints.c_str(), "/rings/0/pattern/0/points", "out of range 1..999"},
        BadRecipe{"FractionalPoints", kFractionalPoints.c_str(), "/rings/0/pattern/0/points", "whole number"},
        BadRecipe{"TypoKey", kTypoKey.c_str(), "/rings/0/pattern/0/ponts", "unknown key \"ponts\""},
        BadRecipe{"GemOnPlain", kGemOnPlain.c_str(), "/rings/0/pattern/0/gem", "stone bricks only"},
        BadRecipe{"IncomeOnStone", kIncomeOnStone.c_str(), "/rings/0/pattern/0/income", "buff bricks only"},
        // The income buff divides by its factor when it ends.
        BadRecipe{"ZeroIncome", kZeroIncome.c_str(), "/rings/0/pattern/0/income", "out of range 1..10"},
        BadRecipe{"ThinStone", kThinStone.c_str(), "/rings/0/pattern/0/points", "at least 5 points"},
        BadRecipe{"NoGem", kNoGem.c_str(), "/rings/0/pattern/0/gem", "gem of at least 1"},
        BadRecipe{"TallCoins", kTallCoins.c_str(), "/rings/0/pattern/0/points", "at most 8 coins"},
        BadRecipe{"TallMoney", kTallMoney.c_str(), "/rings/0/pattern/0/points", "at most 30"},
        BadRecipe{"EmptyPattern", kEmptyPattern.c_str(), "/rings/0/pattern", "at least one brick"},
        BadRecipe{"BadTurn", kBadTurn.c_str(), "/rings/0/turn", "\"right\" or \"left\""},
        BadRecipe{"BadColour", kBadColour.c_str(), "/rings/0/color", "unknown colour"},
        BadRecipe{"Crowded", kCrowded.c_str(), "/rings/0/bricks",
                  "too many bricks for radius 1.6: at most 18"},
        BadRecipe{"Overlap", kOverlap.c_str(), "/rings/1/radius", "overlaps the ring inside it"}),
    [](const ::testing::TestParamInfo<BadRecipe>& info) { return std::string(info.param.label); });

// Builds a recipe folder inside a temporary folder of its own for each test. Nothing exists below
// it until a test writes a file, which the missing folder case makes use of.
class RecipeCatalogueTest : public ::testing::Test {
protected:
    // Writes a valid recipe with one ring in which the name is the only thing that varies, so an
    // error must come from the name, the file or its place.
    void Level(const std::string& relative, const std::string& name) {
        folder.Write("recipes/" + relative,
                     R"({"name": ")" + name + R"(", "rings": [{"bricks": 10, "pattern": ["plain 1"]}]})");
    }
    std::filesystem::path recipes() const { return folder.path() / "recipes"; }
    engine::testing::TempFolder folder;
};

// The files are written with 10 first, so the expected order cannot come from the order of
// creation.
TEST_F(RecipeCatalogueTest, PlaysTheLevelsInFileNameOrderAndKeepsTheRandomPoolApart) {
    Level("levels/10.json", "Third");
    Level("levels/01.json", "First");
    Level("levels/02.json", "Second");
    // A file with another extension is passed over, not parsed: its content is a valid recipe and
    // would otherwise add a fourth level.
    Level("levels/notes.txt", "Ignored");
    Level("random/01.json", "Bonus");
    const RecipeCatalogue catalogue = RecipeCatalogue::Load(recipes());
    ASSERT_EQ(catalogue.sorted.size(), 3u);
    EXPECT_EQ(catalogue.sorted[0].name, "First");
    EXPECT_EQ(catalogue.sorted[1].name, "Second");
    EXPECT_EQ(catalogue.sorted[2].name, "Third");
    ASSERT_EQ(catalogue.random.size(), 1u);
    EXPECT_EQ(catalogue.random[0].name, "Bonus");
}

// Names must be unique across both folders. The error is placed on the random recipe and mentions
// the play order one, so the play order's claim to the name comes first.
TEST_F(RecipeCatalogueTest, RefusesTwoLevelsOfOneNameAndNamesBothFiles) {
    Level("levels/01.json", "Level 1");
    Level("random/01.json", "Level 1");
    try {
        RecipeCatalogue::Load(recipes());
        FAIL() << "two levels named alike were accepted";
    } catch (const RecipeError& error) {
        // The reported path begins at the recipes folder and leaves out the temporary folder above
        // it.
        EXPECT_EQ(error.file(), "recipes/random/01.json");
        EXPECT_EQ(error.path(), "/name");
        EXPECT_NE(std::string(error.what()).find("recipes/levels/01.json"), std::string::npos)
            << error.what();
    }
}

// The broken recipe stands between two valid ones, so the report has to single out the right file.
// Two bricks are too few for a ring.
TEST_F(RecipeCatalogueTest, ABadRecipeIsReportedWithItsFolderAndFileName) {
    Level("levels/01.json", "Level 1");
    folder.Write("recipes/levels/02.json",
                 R"({"name": "Level 2", "rings": [{"bricks": 2, "pattern": ["plain 1"]}]})");
    Level("random/01.json", "Bonus");
    try {
        RecipeCatalogue::Load(recipes());
        FAIL() << "a ring of two bricks was accepted";
    } catch (const RecipeError& error) {
        EXPECT_EQ(error.file(), "recipes/levels/02.json");
        EXPECT_EQ(error.path(), "/rings/0/bricks");
    }
}

TEST_F(RecipeCatalogueTest, AMissingFolderOrAnEmptyPlayOrderIsAnError) {
    // Nothing has been written yet, so the recipes folder itself does not exist.
    EXPECT_THROW(RecipeCatalogue::Load(recipes()), RecipeError);
    folder.Write("recipes/levels/readme.txt", "no levels yet");
    // The levels folder now exists without a recipe in it. A valid random level does not make up
    // for an empty play order, and the error names the folder, as there is no file to blame.
    Level("random/01.json", "Bonus");
    try {
        RecipeCatalogue::Load(recipes());
        FAIL() << "a catalogue without levels was accepted";
    } catch (const RecipeError& error) {
        EXPECT_EQ(error.file(), "recipes/levels");
    }
}

}  // namespace
}  // namespace contentgen
