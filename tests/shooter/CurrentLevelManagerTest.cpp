/*
 * Breaks the bricks of a level built from rings and checks how the level keeps its lists, its
 * current ring, the camera's ring and the win. A test calls Build, then Launch, then breaks bricks
 * through Die or BallHit, or reports one directly to WinControl. A report takes the brick off the
 * lists and may move the ring on by one; when no brick is left, the progress record is emptied and
 * the success raised.
 */
#include "framework/events/IGameEventListener.h"
#include "shooter/CameraController.h"
#include "shooter/RingLevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

using ZarvoGame::CameraController;
using ZarvoGame::CurrentLevelManager;
using ZarvoGame::WallController;
using ZarvoGame::EventBroadcastSystem::Types::Void;

/// A second launch that finds no progress to restore, so the bricks start whole.
class WinControlTest : public RingLevelFixture {
protected:
    void SetUp() override {
        RingLevelFixture::SetUp();
        Preferences::SetInt("Save", 1);
    }
    int Ring() const { return level->currentLayerCount; }
    // The lookup makes a rig when none exists, so no test here has to build one.
    static int CameraRing() { return CameraController::Instance()->currentLayerCountCam; }
};

/// Notes the ring progress file at the moment the level succeeds.
struct SuccessWitness : ZarvoGame::EventBroadcastSystem::Listeners::IGameEventListener<Void> {
    // Gets one entry per raise, so its size also counts the successes.
    std::vector<std::string> fileAtSuccess;
    void OnEventRaised(Void) override {
        // A missing file is noted as text, so it cannot pass for an empty record.
        fileAtSuccess.push_back(FileStore::ReadAllText(ZarvoGame::JsonSave::FileName).value_or("<no file>"));
    }
};

TEST_F(WinControlTest, TheLoadedCopyRegistersAndListsItsOwnBricks) {
    Build({2, 1});
    ASSERT_NE(Launch(), nullptr);
    EXPECT_TRUE(level->GetSceneObject().activeInHierarchy()) << "the loaded copy, not the template's";
    ASSERT_EQ(level->maps.listOfLayers.size(), 2u);
    ASSERT_EQ(level->listOfCameraLayerslist.size(), 2u);
    ASSERT_EQ(level->listOfWallControllers.size(), 3u);
    EXPECT_EQ(level->listOfWallControllers[0].Get(), BrickAt(0, 0));
    EXPECT_EQ(level->listOfCameraLayerslist[1].listOfBricks[0].Get(), BrickAt(1, 0));
    EXPECT_TRUE(BrickAt(1, 0)->GetTransform().IsChildOf(level->GetTransform()));
}

TEST_F(WinControlTest, TheRingAdvancesOnTheBreakOfItsLastBrickNotBefore) {
    Build({2, 1});
    Launch();
    BrickAt(0, 0)->Die();
    EXPECT_EQ(Ring(), 0);
    EXPECT_EQ(level->listOfCameraLayerslist[0].listOfBricks.size(), 1u);
    BrickAt(0, 1)->Die();
    EXPECT_EQ(Ring(), 1);
    EXPECT_EQ(CameraRing(), 1) << "the camera backs away one ring";
}

TEST_F(WinControlTest, ARingClearedOutOfTurnCountsOneRingPerReport) {
    Build({1, 1, 2});
    Launch();
    BrickAt(1, 0)->Die();
    EXPECT_EQ(Ring(), 0) << "ring 0 still has its brick";
    BrickAt(0, 0)->Die();
    EXPECT_EQ(Ring(), 1) << "one step per report, though ring 1 is empty too";
    // The brick is already broken and off the lists. Its repeat report only makes the level look
    // again at the current ring, ring 1, which is empty by now.
    level->WinControl(BrickAt(0, 0));
    EXPECT_EQ(Ring(), 2) << "the next report from anywhere takes the next step";
    EXPECT_EQ(CameraRing(), 2);
    BrickAt(2, 0)->Die();
    EXPECT_EQ(Ring(), 2);
    BrickAt(2, 1)->Die();
    EXPECT_EQ(Ring(), 3);
    level->WinControl(BrickAt(2, 1));
    EXPECT_EQ(Ring(), 3) << "past the last ring the index stays";
}

TEST_F(WinControlTest, ABrickReportedTwiceIsRemovedOnce) {
    Build({3});
    Launch();
    WallController* twice = BrickAt(0, 0);
    twice->Die();
    // The repeat must find nothing to remove. The checks on the other two bricks make sure neither
    // is dropped in its place.
    level->WinControl(twice);
    EXPECT_EQ(level->listOfWallControllers.size(), 2u);
    EXPECT_EQ(level->listOfCameraLayerslist[0].listOfBricks.size(), 2u);
    EXPECT_TRUE(Listed(BrickAt(0, 1)));
    EXPECT_TRUE(Listed(BrickAt(0, 2)));
}

TEST_F(WinControlTest, TheLastBreakWritesTheEmptyRecordBeforeTheSuccessWhichComesOnce) {
    Build({1, 1});
    // A record with content is written first, so the empty one found later must come from the win.
    WriteProgressFile(
        R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":3,"brickControl":false}]}]})");
    SuccessWitness witness;
    channels["Success"]->RegisterListener(&witness);
    Launch();
    BrickAt(0, 0)->Die();
    EXPECT_TRUE(witness.fileAtSuccess.empty());
    BrickAt(1, 0)->Die();
    level->WinControl(BrickAt(1, 0));
    // Taken off before the ASSERT, which leaves the test on failure and would otherwise leave a
    // local listener registered on the channel.
    channels["Success"]->UnregisterListener(&witness);
    ASSERT_EQ(witness.fileAtSuccess.size(), 1u) << "the level succeeds once";
    EXPECT_EQ(witness.fileAtSuccess[0], R"({"listOfListLayers":[]})")
        << "already reset when the success is raised";
    EXPECT_EQ(ProgressFile(), R"({"listOfListLayers":[]})");
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel()->state, Level::State::Succeed);
}

TEST_F(WinControlTest, BricksStruckToPiecesWinTheLevel) {
    Build({2, 1}, 2);
    Counter success;
    channels["Success"]->RegisterListener(&success);
    Launch();
    // Goes by the map's lists because listOfWallControllers shrinks as bricks break. With 2 points
    // each brick breaks on its second strike, so the 3 bricks take 6 strikes.
    for (std::size_t r = 0; r < 2; ++r)
        for (const auto& brick : level->maps.listOfLayers[r].listOfLayerBricks)
            for (int strike = 0; strike < 2; ++strike) brick->BallHit();
    channels["Success"]->UnregisterListener(&success);
    EXPECT_EQ(success.raised, 1);
    EXPECT_TRUE(level->listOfWallControllers.empty());
    EXPECT_EQ(Ring(), 2);
}

}  // namespace
}  // namespace engine::testing
