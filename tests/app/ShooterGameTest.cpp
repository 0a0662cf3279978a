// The shipped brick shooter in-process: the real content, every behaviour and the physics,
// looked at from inside while it runs.
#include "HeadlessGame.h"
#include "hud/GamePanel.h"
#include "level/LevelManager.h"
#include "menus/LevelSucceededPanel.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/scene/Camera.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventDispatcher.h"
#include "screen/MenuManager.h"
#include "shooter/CameraController.h"
#include "shooter/CurrentLevelManager.h"
#include "shooter/PlayerController.h"
#include "shooter/WallController.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <map>

namespace ringshot::testing {
namespace {

using Game::Scripts::LevelManagement::Level;
using Game::Scripts::LevelManagement::LevelManager;
using ZarvoGame::CurrentLevelManager;
using ZarvoGame::WallController;

// Goes through the level manager on each call, so it needs a running game. Call it again after
// another level loads instead of keeping the old pointer.
CurrentLevelManager* Bookkeeping() {
    return LevelManager::Instance()->currentLevelManager.Get();
}
Game::Scripts::UI::GamePanel* Hud() {
    return ZarvoGame::Managers::MenuManager::Instance()->GamePanel();
}

// GoogleTest builds a new fixture for each test, so no progress carries over between them. The
// folder is a member and so outlives the game, which is a local of the test body.
class ShooterGame : public ::testing::Test {
protected:
    HeadlessGame::Setup Fresh(bool autoplay) {
        HeadlessGame::Setup setup;
        setup.dataDir = data.path();
        setup.autoplay = autoplay;
        return setup;
    }
    engine::testing::TempFolder data;
};

TEST_F(ShooterGame, AutoplayClearsTheFirstLevelRingByRingAndTheWinEmptiesTheRingFile) {
    HeadlessGame game(Fresh(true));
    ASSERT_TRUE(game.ok());
    game.Step(2);
    CurrentLevelManager* level = Bookkeeping();
    ASSERT_NE(level, nullptr);
    const int rings = static_cast<int>(level->listOfCameraLayerslist.size());
    ASSERT_GE(rings, 2);
    Level* current = LevelManager::Instance()->CurrentLevel();
    int lastRing = 0;
    // The limit is 7200 frames, two minutes at sixty a second, so a level that never ends fails
    // instead of hanging. The ring count is compared after every frame: going from 1 to 2 passes,
    // while going from 1 to 3 in one frame fails.
    for (int frame = 0; frame < 60 * 120 && current->state != Level::State::Succeed; ++frame) {
        game.Step(1);
        ASSERT_LE(level->currentLayerCount, lastRing + 1) << "one ring at a time";
        lastRing = level->currentLayerCount;
    }
    ASSERT_EQ(current->state, Level::State::Succeed) << "cleared within two minutes of play";
    EXPECT_TRUE(level->listOfWallControllers.empty());
    EXPECT_EQ(level->currentLayerCount, rings);
    EXPECT_EQ(ZarvoGame::CameraController::Instance()->currentLayerCountCam, rings);
    // A missing file reads as empty text and fails the comparison.
    EXPECT_EQ(engine::FileStore::ReadAllText("cell.json").value_or(""), R"({"listOfListLayers":[]})");
    auto* succeeded = ZarvoGame::Managers::MenuManager::Instance()->LevelSucceededPanel();
    ASSERT_NE(succeeded, nullptr);
    game.Step(2);
    EXPECT_TRUE(succeeded->GetSceneObject().activeInHierarchy());

    // It sounded like a game: volleys all along, a jingle for the win.
    std::map<std::string, int> clips;
    for (const engine::PlayedSound& sound : engine::AudioSystem::Current()->Recording()->Played())
        ++clips[sound.clip];
    // Indexing the map gives zero for a clip that never played, so a silent run fails here.
    EXPECT_GT(clips["ShootSound"], 10);
    EXPECT_EQ(clips["success"], 1);
}

TEST_F(ShooterGame, TheRigsCameraShakeShowsOverTheBrainAndSettlesBackOnTheRig) {
    HeadlessGame game(Fresh(false));
    ASSERT_TRUE(game.ok());
    game.Step(30);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto* rig = ZarvoGame::CameraController::Instance();
    // Distance between the camera that renders and the rig that it follows. It is near zero at
    // rest, so whatever the shake adds shows up directly.
    auto offRig = [&] {
        return glm::length(camera->GetTransform().position() - rig->GetTransform().position());
    };
    EXPECT_LT(offRig(), 1e-3f) << "the camera sits at the rig's pose";
    rig->OnPlayerCrash();
    // Keeps the largest offset of ten frames, since a shake can pass close to its resting point on
    // any single one.
    float largest = 0;
    for (int frame = 0; frame < 10; ++frame) {
        game.Step(1);
        largest = std::max(largest, offRig());
    }
    EXPECT_GT(largest, 0.05f) << "the shake moves the camera the player sees";
    game.StepSeconds(0.5);
    EXPECT_LT(offRig(), 1e-3f);
}

/// The first level (from the first one on) that has a buff block, loaded.
WallController* LoadALevelWithABuffBlock(HeadlessGame& game) {
    auto* settings = LevelManager::Instance()->levelSettings();
    // Without level settings the count is zero, the loop is skipped and the caller gets null.
    const int count = settings ? static_cast<int>(settings->sortedLevelTemplates.size()) : 0;
    for (int i = 0; i < count; ++i) {
        LevelManager::Instance()->LoadLevel(i);
        // The new level gets two frames to set itself up before its bricks are read.
        game.Step(2);
        for (const auto& brick : Bookkeeping()->listOfWallControllers)
            if (brick.Get() && brick.Get()->amIBuff) return brick.Get();
    }
    return nullptr;
}

// Clicks a chooser button by its place among the buttons under buffObject: 0 is income, 1 the
// extra shooter, 2 the ball speed. It returns false if there is no such button or the click is not
// taken, so callers assert on it. The chooser must be open first.
bool Pick(int which) {
    auto buttons = Hud()->buffObject.Get()->GetComponentsInChildren<engine::Button>();
    return which < static_cast<int>(buttons.size()) &&
           engine::UiEventDispatcher::current()->Click(buttons[which]->GetSceneObject());
}

TEST_F(ShooterGame, ABuffBlockPausesTheGameAndEachPickRaisesItsEffect) {
    HeadlessGame::Setup setup = Fresh(false);
    setup.intPreferences = {{"Tutorial", 1}};
    HeadlessGame game(setup);
    ASSERT_TRUE(game.ok());
    game.Step(2);
    WallController* buff = LoadALevelWithABuffBlock(game);
    ASSERT_NE(buff, nullptr) << "some authored level has a buff block";
    ZarvoGame::PlayerController* turret = Bookkeeping()->playerController.Get();
    auto* hud = Hud();

    // With one point left, a single hit breaks the block, and that opens the chooser.
    buff->healthCount = 1;
    buff->BallHit();
    EXPECT_TRUE(buff->amIBroken);
    EXPECT_TRUE(hud->buffObject.Get()->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(turret->isStop);
    EXPECT_EQ(hud->buffIncomeMultiplier, buff->incomeMultiplier);

    // Income: every listening brick pays the factor more for a while.
    WallController* plain = nullptr;
    for (const auto& brick : Bookkeeping()->listOfWallControllers)
        if (brick.Get() && !brick.Get()->amIBuff && !brick.Get()->amIBroken) plain = brick.Get();
    ASSERT_NE(plain, nullptr);
    // Read before the pick, as the effect changes this field in place. With a pay of 10 and a
    // multiplier of 3 it would become 30, then 10 again once the time is up.
    const int pay = plain->brickDolar;
    ASSERT_TRUE(Pick(0));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(hud->buffObject.Get()->activeInHierarchy());
    EXPECT_FALSE(turret->isStop);
    EXPECT_EQ(plain->brickDolar, pay * hud->buffIncomeMultiplier);
    // Half a second beyond the effect's length, so the check does not fall on the very frame it
    // ends.
    game.StepSeconds(hud->buffIncomeTime + 0.5);
    EXPECT_EQ(plain->brickDolar, pay);

    // An extra shooter, for free.
    const int shooters = turret->openShooterCount;
    // The first pick closed the chooser. Opening it directly saves finding another buff block.
    hud->BuffOpener(true);
    ASSERT_TRUE(Pick(1));
    EXPECT_EQ(turret->openShooterCount, shooters + 1);

    // Faster everlasting balls, for good: the balls in play listen.
    turret->UpgradeThree();
    // The new everlasting ball needs to be in play before its speed can be read from the
    // preferences and raised by the pick.
    game.Step(2);
    const float before = engine::Preferences::GetFloat("velocity", 0.0f);
    ASSERT_GT(before, 0.0f) << "the first everlasting ball stores its speed";
    hud->BuffOpener(true);
    ASSERT_TRUE(Pick(2));
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("velocity", 0.0f), before + hud->buffInfinityBallSpeed);
}

// The same hit both opens the chooser, which pauses the game, and wins the level. The chooser is
// checked through activeSelf because a hidden HUD would make activeInHierarchy false even if the
// chooser had been left open.
TEST_F(ShooterGame, ABuffBlockThatIsTheLastBrickWinsTheLevelAndLeavesTheGameRunning) {
    HeadlessGame::Setup setup = Fresh(false);
    setup.intPreferences = {{"Tutorial", 1}};
    HeadlessGame game(setup);
    ASSERT_TRUE(game.ok());
    game.Step(2);
    WallController* buff = LoadALevelWithABuffBlock(game);
    ASSERT_NE(buff, nullptr);
    // The bricks are gathered first and killed afterwards, because a broken brick leaves the
    // level's list and removing entries during the loop would upset the iteration.
    std::vector<WallController*> others;
    for (const auto& brick : Bookkeeping()->listOfWallControllers)
        if (brick.Get() && brick.Get() != buff) others.push_back(brick.Get());
    for (WallController* brick : others) brick->Die();
    buff->healthCount = 1;
    buff->BallHit();
    game.Step(120);
    Level* level = LevelManager::Instance()->CurrentLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->state, Level::State::Succeed);
    auto* succeeded = ZarvoGame::Managers::MenuManager::Instance()->LevelSucceededPanel();
    EXPECT_TRUE(succeeded->GetSceneObject().activeInHierarchy());
    // The chooser went with the HUD; the game is not left paused.
    EXPECT_FALSE(Hud()->buffObject.Get()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    engine::SceneObject* next = engine::SceneObject::Find("NextButton");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(engine::UiEventDispatcher::current()->Click(*next));
    game.Step(3);
    // Fetched anew, since NEXT has moved the game on to another level with its own turret.
    ZarvoGame::PlayerController* turret = Bookkeeping()->playerController.Get();
    ASSERT_NE(turret, nullptr);
    EXPECT_FALSE(turret->isStop);
    // Thirty frames are half a second of game time, just above the 0.4 asked for. At a time scale
    // of zero this clock would stand still.
    const float before = engine::Time::time();
    game.Step(30);
    EXPECT_GT(engine::Time::time(), before + 0.4f) << "the next level runs";
}

}  // namespace
}  // namespace ringshot::testing
