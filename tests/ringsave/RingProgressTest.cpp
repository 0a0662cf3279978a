/*
 * Plays ring levels built by the fixture through launch, brick hits and quit, then compares the
 * progress file and the two preference flags with exact expected values. A record follows one
 * path: the launch gives the level a list shaped like its map, hits change the bricks, the quit
 * writes their counts and broken flags, and a later launch puts them back if shape and counts fit
 * the map. Tests of a later launch therefore set the preferences and the file before they call
 * Launch.
 */
#include "platform/base/Log.h"
#include "platform/storage/Preferences.h"
#include "shooter/JSONParce.h"
#include "shooter/RingLevelFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using ZarvoGame::JSONParce;
using ZarvoGame::WallController;

// Compared as whole text, so spacing counts too. The file holds this after a first launch and
// again after a win.
constexpr const char* kEmptyRecord = R"({"listOfListLayers":[]})";
// Matched against the complete info line, so rewording the log message breaks OtherShapeTest.
constexpr const char* kOtherMapLine = "cell.json holds the rings of another map; this level starts fresh";

class RingProgressTest : public RingLevelFixture {
protected:
    /// A launch after an earlier one: the record exists, and a quit may have written the bricks.
    static void EarlierLaunch(bool quitWroteBricks) {
        // A real first launch leaves these two at 1 and 0, so passing false reproduces a game that
        // was started but has not yet written its bricks.
        Preferences::SetInt("Save", 1);
        Preferences::SetInt("IsSavedd", quitWroteBricks ? 1 : 0);
    }
    // Calls BallHit directly, with no ball and no physics step between hits. A default brick
    // starts with 3 points, so the third strike breaks it and a fourth lands on a brick already
    // broken.
    static void Strike(WallController* brick, int times) {
        for (int i = 0; i < times; ++i) brick->BallHit();
    }
    /// Quits as the application does, with the saver the turret makes sure of.
    void Quit() {
        // Has to come before Shutdown, so that the saver is there when the quit is announced.
        JSONParce::Instance()->OnLevelStart();
        world.Shutdown();
    }
};

TEST_F(RingProgressTest, FirstLaunchWritesTheEmptyFileAndBuildsARecordOfTheMap) {
    Build({2, 3});
    Launch();
    EXPECT_EQ(ProgressFile(), kEmptyRecord);
    EXPECT_EQ(Preferences::GetInt("Save"), 1);
    EXPECT_EQ(Preferences::GetInt("IsSavedd"), 0);
    EXPECT_TRUE(level->isSaved);
    // One number per ring: the record in memory already has a place for each of the 2 + 3 bricks,
    // while the file still holds none.
    EXPECT_EQ(Shape(level->listClass), (std::vector<std::size_t>{2, 3}));
}

TEST_F(RingProgressTest, QuitWritesEveryBrickOfTheMapAndSetsIsSavedd) {
    Build({2, 1});
    Launch();
    // Against 3 points each, 3 strikes leave 0 and broken, 2 strikes leave 1 and standing; the
    // brick not struck is written with its full 3.
    Strike(BrickAt(0, 0), 3);
    Strike(BrickAt(1, 0), 2);
    Quit();
    EXPECT_EQ(
        ProgressFile(),
        R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":0,"brickControl":true},)"
        R"({"brickCount":3,"brickControl":false}]},{"listOflistClassProperties":[{"brickCount":1,"brickControl":false}]}]})");
    EXPECT_EQ(Preferences::GetInt("IsSavedd"), 1);
}

TEST_F(RingProgressTest, ABrickStruckByTwoBallsOnItsLastPointIsWrittenBrokenWithNoPointsLeft) {
    Build({2});
    Launch();
    Strike(BrickAt(0, 0), 4);  // three points, and a second ball in the step of the break
    Quit();
    // Four strikes on three points would give -1 if each one counted. The expected 0 shows that
    // the hit after the break takes nothing off.
    EXPECT_EQ(ProgressFile(),
              R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":0,"brickControl":true},)"
              R"({"brickCount":3,"brickControl":false}]}]})")
        << "a count below zero would make the next start throw the whole level's progress away";
}

TEST_F(RingProgressTest, AQuitAfterTheWinKeepsTheEmptyRecord) {
    Build({1, 1}, 1);
    Launch();
    BrickAt(0, 0)->BallHit();
    BrickAt(1, 0)->BallHit();
    // Asserted before the quit because a level still in play would write its bricks, and the file
    // check below would then fail for a different reason.
    ASSERT_EQ(LevelManager::Instance()->CurrentLevel()->state, Level::State::Succeed);
    Quit();
    EXPECT_EQ(ProgressFile(), kEmptyRecord) << "the next launch must not find the won level all broken";
}

// One earlier history of the game. A null file means that no progress file is put in place, and
// the description doubles as the test's name.
struct LaterLaunch {
    const char* what;
    bool quitWroteBricks;
    const char* file;
    friend void PrintTo(const LaterLaunch& c, std::ostream* os) { *os << c.what; }
};

// Adds the parameter to the existing fixture through WithParamInterface, which brings GetParam
// without a second Test base.
class LaterLaunchTest : public RingProgressTest, public ::testing::WithParamInterface<LaterLaunch> {};

TEST_P(LaterLaunchTest, StillGetsARecordOfItsMapThatAQuitFills) {
    EarlierLaunch(GetParam().quitWroteBricks);
    if (GetParam().file) WriteProgressFile(GetParam().file);
    Build({1, 2});
    Launch();
    EXPECT_TRUE(level->isSaved);
    EXPECT_EQ(Shape(level->listClass), (std::vector<std::size_t>{1, 2}));
    // Takes one brick from 3 to 2, so the expected text (3, then 3 and 2) proves that the quit
    // wrote this map's state and not what the earlier file held.
    Strike(BrickAt(1, 1), 1);
    Quit();
    EXPECT_EQ(
        ProgressFile(),
        R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":3,"brickControl":false}]},)"
        R"({"listOflistClassProperties":[{"brickCount":3,"brickControl":false},{"brickCount":2,"brickControl":false}]}]})");
}

// The last case records one ring of one brick, which does not fit the map of rings 1 and 2. Its
// count of 1 and broken flag must not reach the first brick, which the quit still writes as 3 and
// standing.
INSTANTIATE_TEST_SUITE_P(
    EarlierLaunches, LaterLaunchTest,
    ::testing::Values(
        LaterLaunch{"no quit yet", false, nullptr},
        LaterLaunch{"after a win", true, R"({"listOfListLayers":[]})"},
        LaterLaunch{
            "after another level's quit", true,
            R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":1,"brickControl":true}]}]})"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so spaces and
        // the apostrophe are dropped. Descriptions must stay different from each other after that.
        std::string name = info.param.what;
        std::erase_if(name, [](char c) { return c == ' ' || c == '\''; });
        return name;
    });

TEST_F(RingProgressTest, AQuitRecordOfThisMapPutsTheBricksBack) {
    EarlierLaunch(true);
    // Three kinds of brick: broken with 0 points, standing with 2, and flagged broken although 1
    // point is left. The flag decides for the last one, which must come back broken too.
    const std::string record =
        R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":0,"brickControl":true},)"
        R"({"brickCount":2,"brickControl":false}]},{"listOflistClassProperties":[{"brickCount":1,"brickControl":true}]}]})";
    WriteProgressFile(record);
    Build({2, 1});
    Launch();
    EXPECT_TRUE(BrickAt(0, 0)->amIBroken);
    EXPECT_FALSE(BrickAt(0, 0)->GetSceneObject().activeSelf());
    EXPECT_FALSE(Listed(BrickAt(0, 0))) << "counted by the win control at once";
    EXPECT_FALSE(Listed(BrickAt(1, 0)));
    EXPECT_EQ(BrickAt(0, 1)->healthCount, 2);
    EXPECT_EQ(BrickAt(0, 1)->healthText->text, "2");
    EXPECT_TRUE(Listed(BrickAt(0, 1)));
    // Restoring also fills the level's own record, so writing it out again gives the same text,
    // including the broken brick with its 1 point.
    EXPECT_EQ(ZarvoGame::JsonSave::ToJson(level->listClass), record);
    EXPECT_EQ(level->currentLayerCount, 0);

    // The two broken bricks already count towards the win, so 2 hits on the brick with 2 points
    // finish the level. The file is emptied by the win itself, with no quit in between.
    Strike(BrickAt(0, 1), 2);
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel()->state, Level::State::Succeed);
    EXPECT_EQ(ProgressFile(), kEmptyRecord);
}

TEST_F(RingProgressTest, ALevelRestoredAllBrokenIsWonAtItsStart) {
    EarlierLaunch(true);
    WriteProgressFile(
        R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":0,"brickControl":true}]}]})");
    // The win is raised during Launch, so the listener is registered before it. It is taken off
    // again before the local counter goes out of scope, since the channel was given its address.
    Counter success;
    channels["Success"]->RegisterListener(&success);
    Build({1});
    Launch();
    channels["Success"]->UnregisterListener(&success);
    EXPECT_EQ(success.raised, 1);
    EXPECT_EQ(ProgressFile(), kEmptyRecord);
}

class OtherShapeTest : public RingProgressTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OtherShapeTest, IsIgnoredWithOneInfoLineAndTheFreshRecordStands) {
    EarlierLaunch(true);
    WriteProgressFile(GetParam());
    Build({2, 1});
    LogCapture log;
    Launch();
    // Loading runs twice here, yet the log must hold one line.
    level->LevelSaveLoad();  // the turret's level start asks again
    EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{kOtherMapLine});
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    EXPECT_EQ(Shape(level->listClass), (std::vector<std::size_t>{2, 1}));
    // Rings whose own size does fit must stay untouched as well: a record that differs anywhere is
    // dropped whole, so each brick keeps 3 points.
    for (std::size_t r = 0; r < 2; ++r)
        for (const auto& brick : level->maps.listOfLayers[r].listOfLayerBricks) {
            EXPECT_FALSE(brick->amIBroken);
            EXPECT_EQ(brick->healthCount, 3);
        }
    EXPECT_EQ(level->listOfWallControllers.size(), 3u);
}

// Against the map of rings 2 and 1: no rings, the second ring missing, a second ring with one
// brick too many, and a surplus third ring with no bricks.
INSTANTIATE_TEST_SUITE_P(
    Records, OtherShapeTest,
    ::testing::Values(
        R"({"listOfListLayers":[]})",
        R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":0,"brickControl":true},{"brickCount":1,"brickControl":false}]}]})",
        R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":0,"brickControl":true},{"brickCount":1,"brickControl":false}]},)"
        R"({"listOflistClassProperties":[{"brickCount":0,"brickControl":true},{"brickCount":0,"brickControl":true}]}]})",
        R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":0,"brickControl":true}]},)"
        R"({"listOflistClassProperties":[{"brickCount":0,"brickControl":true}]},{}]})"));

TEST_F(RingProgressTest, AnUnreadableFileWarnsOnceAndRestoresNothing) {
    EarlierLaunch(true);
    // The flag is a string where a boolean belongs, so the count of 0 beside it must not break the
    // brick either.
    WriteProgressFile(
        R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":0,"brickControl":"yes"}]}]})");
    Build({1});
    LogCapture log;
    Launch();
    level->LevelSaveLoad();
    const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cell.json"), std::string::npos) << warnings[0];
    EXPECT_FALSE(BrickAt(0, 0)->amIBroken);
    EXPECT_TRUE(Listed(BrickAt(0, 0)));
    // The refused file leaves the fresh record in place, shaped like the map and ready for the
    // next save.
    EXPECT_EQ(Shape(level->listClass), std::vector<std::size_t>{1});
}

// A count the brick's level cannot give it (more than its points, or below none) refuses the
// whole record: a coin stack would otherwise make one coin per point without end.
class OutOfRangeCountTest : public RingProgressTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OutOfRangeCountTest, RefusesTheRecordWithOneWarning) {
    EarlierLaunch(true);
    // The shape fits the map of 2 and 1, so the count of the second brick is what fails. The first
    // brick's count of 1 is valid, yet it must stay at 3 below, which shows that nothing is
    // applied before the whole record has passed.
    WriteProgressFile(
        std::string(
            R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":1,"brickControl":false},)") +
        R"({"brickCount":)" + GetParam() +
        R"(,"brickControl":false}]},{"listOflistClassProperties":[{}]}]})");
    Build({2, 1});
    LogCapture log;
    Launch();
    level->LevelSaveLoad();
    const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // Brick and ring are counted from zero in the message, and the refused number is printed back
    // unchanged.
    EXPECT_EQ(warnings[0], std::string("cell.json gives brick 1 of ring 0 ") + GetParam() +
                               " points, outside 0..3; this level starts fresh");
    for (std::size_t r = 0; r < 2; ++r)
        for (const auto& brick : level->maps.listOfLayers[r].listOfLayerBricks) {
            EXPECT_FALSE(brick->amIBroken);
            EXPECT_EQ(brick->healthCount, 3);
        }
    EXPECT_EQ(level->listOfWallControllers.size(), 3u);
}

// 4 and -1 are the nearest values outside 0..3; the other two are the limits of a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Counts, OutOfRangeCountTest,
                         ::testing::Values("4", "-1", "2147483647", "-2147483648"));

TEST_F(RingProgressTest, ABrickWithNoPointsLeftIsRestoredBroken) {
    EarlierLaunch(true);
    // The flag says standing but the count is 0. No points left is enough to restore the brick as
    // broken, just as the flag alone is in the test of a full restore.
    WriteProgressFile(
        R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":0,"brickControl":false},)"
        R"({"brickCount":2,"brickControl":false}]}]})");
    Build({2});
    Launch();
    EXPECT_TRUE(BrickAt(0, 0)->amIBroken);
    EXPECT_FALSE(Listed(BrickAt(0, 0))) << "counted by the win control at once";
    Strike(BrickAt(0, 1), 2);
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel()->state, Level::State::Succeed);
}

}  // namespace
}  // namespace engine::testing
