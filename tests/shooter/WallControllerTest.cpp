/*
 * Bricks are built in place under one ring of a level and struck by calling BallHit directly, with
 * no ball or collision involved. The tests write a brick's fields first and then step the world,
 * because the first step sets the brick up from them. Strikes pay into the HUD panel, which Purse
 * reads, and a brick that breaks leaves the level's list, which Listed searches. The punch, the
 * rising money text and the falling parts take time, so their tests run further frames before they
 * check the outcome. Breaking a buff block stops the global time scale, which TearDown sets back
 * for the next test.
 */
#include "hud/GamePanel.h"
#include "level/LevelManager.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/content/Instantiate.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Time.h"
#include "screen/MenuManager.h"
#include "shooter/BrickLayout.h"
#include "shooter/CurrentLevelManager.h"
#include "shooter/StoneController.h"
#include "shooter/WallController.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using Game::Scripts::LevelManagement::LevelManager;
using Game::Scripts::UI::GamePanel;
using ZarvoGame::CurrentLevelManager;
using ZarvoGame::StoneController;
using ZarvoGame::WallController;

/// A level's bookkeeping with one ring, a HUD panel to pay into, and bricks added per test.
class BrickTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataFolder::SetRoot(data.path());
        Preferences::DeleteAll();
        // A fixed seed makes random choices repeat from run to run. The stone tests still do not
        // rely on which look is picked: they go through choosenController.
        Random::Seed(7);
        SceneObject* levelObject = world.Create("Level");
        level = levelObject->AddComponent<CurrentLevelManager>();
        LevelManager::Instance()->SetEnabled(false);  // the level is built in place, not loaded
        panel = world.Create("GamePanel")->AddComponent<GamePanel>();
        // Registered before a test strikes anything, because the pay and the buff values are read
        // back from this panel.
        ZarvoGame::Managers::MenuManager::Instance()->gamePanel = panel;
        ring = &world.Create("Ring", levelObject)->GetTransform();
    }
    // Runs while the world member still exists. The time scale is static and some tests end with
    // it at 0, so without the reset a later test would start paused.
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        Preferences::DeleteAll();
        DataFolder::ResetRoot();
    }

    /// A brick that must break for the win.
    WallController* Brick(const std::string& name, int points, bool withLabel = true) {
        WallController* wall = AddBrick(*ring, name, points, withLabel);
        // Being in this list is what Listed checks. A brick placed without it would never count as
        // listed, broken or whole.
        level->listOfWallControllers.emplace_back(wall);
        return wall;
    }

    // A stack of `coins` points without a points label. The marker, 0.2 above the stack's origin,
    // gives the position of the lowest coin. The fixture owns the template, so a test can build
    // one stack only: a second call would destroy the template the first stack was given.
    WallController* CoinStack(int coins) {
        WallController* wall = Brick("Coins", coins, false);
        wall->amICoin = true;
        SceneObject* stack = world.Create("Stack", &wall->GetSceneObject());
        SceneObject* first = world.Create("FirstCoin", stack);
        first->GetTransform().SetLocalPosition({0.0f, 0.2f, 0.0f});
        wall->coinTransformEmpty = &stack->GetTransform();
        wall->firstCoinTransform = &first->GetTransform();
        coinTemplate = ObjectTemplate::CreateEmpty("Coin");
        wall->coinTemplate = coinTemplate.get();
        return wall;
    }

    /// A stone with `looks` variants of `parts` parts each, over a gem.
    WallController* Stone(int points, int gem, int maxStone = 10, int looks = 2, int parts = 5) {
        // `points` is the total of stone and gem, so Stone(12, 2) has 10 stone points over a gem
        // of 2. With the default maxStone of 10 that is an untouched stone, while a smaller total
        // stands for one restored part way.
        WallController* wall = Brick("Stone", points, false);
        wall->amIStone = true;
        wall->gemHealth = gem;
        wall->maxStoneHealth = maxStone;
        SceneObject* rock = world.Create("Rock", &wall->GetSceneObject());
        wall->stoneObject = rock;
        wall->textStoneObject = world.Create("RockPoints", rock)->AddComponent<TextLabel>();
        for (int v = 0; v < looks; ++v) {
            SceneObject* look = world.Create("Look " + std::to_string(v), rock);
            auto* variant = look->AddComponent<StoneController>();
            for (int p = 0; p < parts; ++p) {
                auto* body = world.Create("Part " + std::to_string(p), look)->AddComponent<Rigidbody>();
                // Kinematic parts hold their place on the stone. The flag going false is how a
                // test sees that a part has been let go to fall.
                body->SetIsKinematic(true);
                variant->stoneParts.listOfStoneBodies.emplace_back(body);
            }
            wall->listOfStoneControllers.emplace_back(variant);
        }
        SceneObject* gemObject = world.Create("Gem", &wall->GetSceneObject());
        wall->gemObject = gemObject;
        wall->gemTransform = &gemObject->GetTransform();
        wall->textGemObject = world.Create("GemPoints", gemObject)->AddComponent<TextLabel>();
        return wall;
    }

    // Needs a look to have been chosen, so call it after the first step. The returned copy lets a
    // test follow the parts after the stone has let them go.
    static std::vector<Rigidbody*> PartsOf(const WallController& stone) {
        std::vector<Rigidbody*> parts;
        for (const auto& part : stone.choosenController->stoneParts.listOfStoneBodies)
            parts.push_back(part.Get());
        return parts;
    }
    // Looks at the whole parent chain, unlike activeSelf: a gem under a hidden brick is not shown
    // even if its own flag is on.
    static bool Shown(const WallController& wall) { return wall.GetSceneObject().activeInHierarchy(); }
    static bool Shown(const SceneObject* object) { return object->activeInHierarchy(); }
    static std::string Points(const Ref<TextLabel>& label) { return label->text; }

    bool Listed(const WallController* wall) const {
        for (const auto& ref : level->listOfWallControllers)
            if (ref.Get() == wall) return true;
        return false;
    }
    int Purse() const { return panel->moneyCount; }

    // Members are destroyed in reverse order, so the world goes before the temporary folder. The
    // raw pointers below refer to objects created in the world and are not deleted here.
    TempFolder data;
    TestWorld world;
    CurrentLevelManager* level = nullptr;
    GamePanel* panel = nullptr;
    Transform* ring = nullptr;
    std::unique_ptr<ObjectTemplate> coinTemplate;
};

// ---- Coin stacks -----------------------------------------------------------------------------

TEST_F(BrickTest, CoinStackBuildsOneCoinPerPointAndTheThirdStrikeBreaksIt) {
    WallController* coins = CoinStack(3);
    // Set apart from the point count so that the purse tells the pay per strike from the number of
    // strikes: three strikes at 4 give 12.
    coins->brickDolar = 4;
    world.Step();

    EXPECT_FALSE(coins->firstCoinTransform->GetSceneObject().activeSelf()) << "the marker is hidden";
    ASSERT_EQ(coins->listOfCoins.size(), 3u);
    ASSERT_EQ(coins->listOfCoinTransform.size(), 3u);
    const glm::vec3 lowest = coins->firstCoinTransform->position();
    // Slots rise from the marker in steps of 0.124, so slot 2 is 0.248 above it. Slots and coins
    // are checked separately, as the coins later move while the distance is measured from the
    // lowest position.
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 expected = lowest + glm::vec3(0, 0.124f * static_cast<float>(i), 0);
        Transform* slot = coins->listOfCoinTransform[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(slot->GetSceneObject().Name(), "EmptyTransform");
        EXPECT_EQ(slot->parent(), coins->coinTransformEmpty.Get());
        EXPECT_NEAR(glm::distance(slot->position(), expected), 0.0f, 1e-5f) << "slot " << i;
        EXPECT_NEAR(glm::distance(coins->listOfCoins[static_cast<std::size_t>(i)]->GetTransform().position(),
                                  expected),
                    0.0f, 1e-5f)
            << "coin " << i;
    }

    // Both coins are fetched before the strike, because the strike takes the lowest one out of the
    // list and moves the indices down.
    SceneObject* lowestCoin = coins->listOfCoins[0].Get();
    SceneObject* secondCoin = coins->listOfCoins[1].Get();
    coins->BallHit();
    EXPECT_FALSE(lowestCoin->activeSelf()) << "the lowest coin is knocked out";
    EXPECT_EQ(coins->listOfCoins.size(), 2u);
    EXPECT_EQ(coins->healthCount, 2);
    EXPECT_EQ(Purse(), 4);
    // Settling is animated, so the second coin needs these frames to come down 0.124 to the lowest
    // position.
    world.Step(90);
    EXPECT_NEAR(glm::distance(secondCoin->GetTransform().position(), lowest), 0.0f, 1e-3f)
        << "the coins above settle one slot down";

    coins->BallHit();
    EXPECT_FALSE(coins->amIBroken);
    coins->BallHit();
    EXPECT_EQ(Purse(), 12) << "three strikes pay three times";
    EXPECT_TRUE(coins->amIBroken) << "the strike that takes the last coin breaks the stack";
    EXPECT_FALSE(Shown(*coins));
    EXPECT_FALSE(Listed(coins));
}

// ---- Stones ----------------------------------------------------------------------------------

TEST_F(BrickTest, StoneBreaksOffItsPartsEveryTwoPointsThenShowsTheGem) {
    WallController* stone = Stone(12, 2);
    world.Step();
    ASSERT_NE(stone->choosenController.Get(), nullptr);
    EXPECT_EQ(stone->stoneHealth, 10);
    EXPECT_EQ(stone->gemHealth, 2);
    EXPECT_EQ(Points(stone->textStoneObject), "10");
    EXPECT_FALSE(Shown(&stone->gemTransform->GetSceneObject())) << "the gem hides under the stone";
    for (const auto& look : stone->listOfStoneControllers)
        EXPECT_EQ(look->GetSceneObject().activeSelf(), look.Get() == stone->choosenController.Get())
            << "one look shows";

    // Parts fall on the strikes taken at 10, 8, 6, 4 and 2 stone points.
    const std::vector<int> partsAfterStrike = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 5};
    // Taken before the first strike, so that the parts can still be checked once the brick is
    // broken and hidden.
    const std::vector<Rigidbody*> parts = PartsOf(*stone);
    // Ten strikes wear down the stone and two more the gem. Strike 1 is taken at 10 points and
    // drops part 1, strike 2 at 9 drops none, strike 3 at 8 drops part 2, and strike 9 at 2 drops
    // the fifth and last. Strikes 11 and 12 hit the gem, so the part count stays at 5.
    for (int strike = 1; strike <= 12; ++strike) {
        stone->BallHit();
        SCOPED_TRACE("strike " + std::to_string(strike));
        EXPECT_EQ(stone->breakStoneCount, partsAfterStrike[static_cast<std::size_t>(strike - 1)]);
        EXPECT_EQ(stone->healthCount, 12 - strike);
        EXPECT_EQ(Purse(), strike);
        // The change from stone to gem happens within the strike that uses up the last stone
        // point, with no frame stepped in between. The gem still has its full 2 points then.
        if (strike == 10) {
            EXPECT_TRUE(Shown(&stone->gemTransform->GetSceneObject())) << "the stone is gone at 0";
            EXPECT_FALSE(stone->stoneObject->activeSelf());
            EXPECT_EQ(Points(stone->textGemObject), "2");
        }
        EXPECT_EQ(stone->amIBroken, strike == 12);
    }
    EXPECT_EQ(Points(stone->textGemObject), "0");
    EXPECT_FALSE(Listed(stone));
    // A part left under the ring or the brick would turn with the one or vanish with the other, so
    // each is expected directly under the level.
    for (Rigidbody* part : parts) {
        EXPECT_EQ(part->GetTransform().parent(), &level->GetTransform()) << "off the ring";
        EXPECT_FALSE(part->isKinematic()) << "falls";
        EXPECT_TRUE(part->GetSceneObject().activeSelf()) << "visible while it falls";
    }
    // No frame has run since the first strike, so the wait for the parts starts here; the extra
    // 0.2 s leaves room past the 3 s.
    world.StepSeconds(3.2);
    for (Rigidbody* part : parts)
        EXPECT_FALSE(part->GetSceneObject().activeSelf()) << "put away 3 s later, also after the brick broke";
}

// healthCount is the brick's total, including a gem of 2 points: 9 means 7 stone points left out
// of 10.
struct RestoredStone {
    int healthCount;
    int partsAlreadyGone;
    // GoogleTest finds this by argument-dependent lookup and uses it to print the parameter of a
    // failing case readably.
    friend void PrintTo(const RestoredStone& c, std::ostream* os) {
        *os << c.healthCount << " points, " << c.partsAlreadyGone << " parts gone";
    }
};

// Joins the brick helpers with a parameter, so that TEST_P bodies can call Stone and Purse as well
// as GetParam.
class RestoredStoneTest : public BrickTest, public ::testing::WithParamInterface<RestoredStone> {};

TEST_P(RestoredStoneTest, PartsLostBeforeTheRestoreAreGoneAndNoMoreThanAllBreak) {
    const RestoredStone c = GetParam();
    WallController* stone = Stone(c.healthCount, 2);
    world.Step();
    EXPECT_EQ(stone->stoneHealth, c.healthCount - 2);
    EXPECT_EQ(stone->breakStoneCount, c.partsAlreadyGone);
    const std::vector<Rigidbody*> parts = PartsOf(*stone);
    // Parts go in list order: with two gone, parts 0 and 1 are hidden and 2 to 4 still show.
    for (int i = 0; i < static_cast<int>(parts.size()); ++i)
        EXPECT_EQ(parts[static_cast<std::size_t>(i)]->GetSceneObject().activeSelf(), i >= c.partsAlreadyGone)
            << "part " << i;

    // Strikes off the total, gem included, at a pay of 1 each, so the purse ends equal to
    // healthCount. The part count must stop at 5 wherever it began.
    for (int strike = 0; strike < c.healthCount; ++strike) stone->BallHit();
    EXPECT_TRUE(stone->amIBroken);
    EXPECT_EQ(Purse(), c.healthCount);
    EXPECT_EQ(stone->breakStoneCount, 5) << "every part is gone, none twice";
}

// With the gem's 2 taken off, these are 10, 9, 7, 6 and 1 stone points. A full stone has lost
// nothing; at 9 the part due at 10 is gone, at 7 also the one due at 8, at 6 the one due there is
// counted too, and at 1 no part is left.
INSTANTIATE_TEST_SUITE_P(StonePoints, RestoredStoneTest,
                         ::testing::Values(RestoredStone{12, 0}, RestoredStone{11, 1}, RestoredStone{9, 2},
                                           RestoredStone{8, 3}, RestoredStone{3, 5}));

// When the total is no more than the gem's points, the gem takes what there is: with 1 point left,
// a gem set to 2 starts at 1 and the stone at 0.
TEST_F(BrickTest, StoneRestoredWithNoStonePointsLeftShowsOnlyTheGem) {
    for (const int points : {2, 1}) {
        SCOPED_TRACE("points " + std::to_string(points));
        WallController* stone = Stone(points, 2);
        world.Step();
        EXPECT_FALSE(stone->stoneObject->activeSelf());
        EXPECT_EQ(stone->gemHealth, points);
        EXPECT_EQ(stone->stoneHealth, 0);
        EXPECT_EQ(Points(stone->textGemObject), std::to_string(points));
        // Both rounds pay into the same panel, so the second must be measured from what the first
        // left there.
        const int purse = Purse();
        for (int strike = 1; strike <= points; ++strike) {
            EXPECT_FALSE(stone->amIBroken);
            stone->BallHit();
        }
        EXPECT_TRUE(stone->amIBroken);
        EXPECT_EQ(Purse() - purse, points);
        EXPECT_EQ(stone->breakStoneCount, 0) << "no stone, no parts";
    }
}

// ---- Money blocks, plain bricks, buff blocks -------------------------------------------------

TEST_F(BrickTest, MoneyBlockMeshFollowsItsPointsDownToFive) {
    WallController* block = Brick("Money", 7);
    block->amIMoney = true;
    // Differs from the 7 points on purpose: the mesh height must come from the current points, not
    // from the maximum.
    block->maxHealthCount = 10;
    Transform* mesh = &world.Create("MoneyMesh", &block->GetSceneObject())->GetTransform();
    mesh->SetLocalScale({2.0f, 3.0f, 2.0f});
    block->moneyMesh = mesh;
    world.Step();
    EXPECT_FLOAT_EQ(mesh->localScale().y, 7.0f);
    EXPECT_FLOAT_EQ(mesh->localScale().x, 2.0f) << "only the height changes";

    // From 7 points the strikes leave 6, 5, 4, 3, 2 and 1. The height follows down to 5 and then
    // stays, so the last five values are equal while the label goes on to 1.
    for (const float height : {6.0f, 5.0f, 5.0f, 5.0f, 5.0f, 5.0f}) {
        block->BallHit();
        EXPECT_FLOAT_EQ(mesh->localScale().y, height);
        EXPECT_FALSE(block->amIBroken);
    }
    EXPECT_EQ(Points(block->healthText), "1");
    block->BallHit();
    EXPECT_TRUE(block->amIBroken);
    EXPECT_EQ(Purse(), 7);
}

TEST_F(BrickTest, PlainBrickShowsItsPointsAndThePayOfEachStrike) {
    WallController* brick = Brick("Plain", 3);
    brick->brickDolar = 25;
    world.Step();
    EXPECT_EQ(Points(brick->healthText), "3");
    EXPECT_FALSE(brick->moneyText->GetSceneObject().activeSelf()) << "the money text waits for a strike";

    brick->BallHit();
    EXPECT_EQ(Points(brick->healthText), "2");
    EXPECT_TRUE(brick->moneyText->GetSceneObject().activeSelf());
    EXPECT_EQ(brick->moneyText->text, "$25");
    EXPECT_EQ(Purse(), 25);
    world.StepSeconds(0.5);
    EXPECT_FALSE(brick->moneyText->GetSceneObject().activeSelf()) << "hidden when the rise is over";
    EXPECT_NEAR(brick->moneyText->GetTransform().localPosition().y, kMoneyTextEnd, 1e-4f);

    brick->BallHit();
    brick->BallHit();
    EXPECT_TRUE(brick->amIBroken);
    EXPECT_FALSE(Shown(*brick));
    // The brick itself is inactive by now, so the text can only be active in the hierarchy if it
    // no longer hangs under the brick.
    EXPECT_TRUE(brick->moneyText->GetSceneObject().activeInHierarchy()) << "the last pay still shows";
    EXPECT_EQ(Purse(), 75);
}

TEST_F(BrickTest, BuffBlockPaysNothingAndItsLastStrikeOpensTheChooser) {
    WallController* buff = Brick("Buff", 2);
    buff->amIBuff = true;
    // All three values differ from what the panel holds, 2 for the multiplier, so the checks after
    // the last strike show that they were handed over.
    buff->incomeMultiplier = 3;
    buff->incomeTime = 5;
    buff->inifinitySpeed = 4;
    world.Step();

    buff->BallHit();
    EXPECT_EQ(Points(buff->healthText), "1");
    EXPECT_FALSE(buff->amIBroken);
    EXPECT_EQ(panel->buffIncomeMultiplier, 2) << "the panel keeps its values until the block breaks";
    EXPECT_EQ(Time::timeScale(), 1.0f);

    buff->BallHit();
    EXPECT_TRUE(buff->amIBroken);
    EXPECT_EQ(Purse(), 0);
    EXPECT_EQ(panel->buffIncomeMultiplier, 3);
    EXPECT_EQ(panel->buffIncomeTime, 5);
    EXPECT_EQ(panel->buffInfinityBallSpeed, 4);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the chooser pauses the game";
}

TEST_F(BrickTest, BuffBlockStruckWithoutPointsOpensTheChooserWithThePanelsValues) {
    // With no points the first strike already breaks the block. Its multiplier of 9 does not reach
    // the panel, which keeps 2, yet the chooser still pauses the game.
    WallController* buff = Brick("Buff", 0);
    buff->amIBuff = true;
    buff->incomeMultiplier = 9;
    world.Step();
    buff->BallHit();
    EXPECT_TRUE(buff->amIBroken);
    EXPECT_EQ(panel->buffIncomeMultiplier, 2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

// ---- Feedback --------------------------------------------------------------------------------

TEST_F(BrickTest, PunchGrowsToThirtyPercentMoreAndAStrikeDuringItRestartsFromRest) {
    WallController* brick = Brick("Plain", 5);
    brick->GetTransform().SetLocalScale(glm::vec3(2.0f));
    world.Step();
    EXPECT_EQ(brick->startScale, glm::vec3(2.0f));
    // The end scale is worked out at set-up from the scale the brick has then: 2.0 times 1.3 is
    // 2.6.
    EXPECT_NEAR(glm::distance(brick->endScale, glm::vec3(2.6f)), 0.0f, 1e-5f);

    brick->BallHit();
    world.Step(3);
    const float grown = brick->GetTransform().localScale().x;
    EXPECT_GT(grown, 2.0f);
    brick->BallHit();
    // Checked with no frame in between, so the strike itself must put the scale back. Starting
    // from the grown scale instead would let quick strikes swell the brick further and further.
    EXPECT_EQ(brick->GetTransform().localScale(), glm::vec3(2.0f)) << "restarts from the rest scale";
    world.Step(3);
    EXPECT_NEAR(brick->GetTransform().localScale().x, grown, 1e-4f) << "and grows the same way again";
    world.StepSeconds(0.5);
    EXPECT_NEAR(glm::distance(brick->GetTransform().localScale(), glm::vec3(2.0f)), 0.0f, 1e-4f)
        << "back at rest";
}

TEST_F(BrickTest, AConfiguredEndScaleIsKept) {
    WallController* brick = Brick("Plain", 5);
    // Set before the first step, so set-up finds a value and must leave it; otherwise the end
    // would be 1.3 for this brick of scale 1.
    brick->endScale = glm::vec3(1.1f);
    world.Step();
    EXPECT_EQ(brick->endScale, glm::vec3(1.1f));
    brick->BallHit();
    // Growing takes doTime, so at this moment the punch is at its largest, before the way back.
    world.StepSeconds(brick->doTime);
    EXPECT_NEAR(brick->GetTransform().localScale().x, 1.1f, 0.02f);
}

TEST_F(BrickTest, AStrikeDuringTheMoneyRiseRestartsItFromTheStartHeight) {
    WallController* brick = Brick("Plain", 5);
    brick->moneyTime = 1.0f;
    world.Step();
    Transform& text = brick->moneyText->GetTransform();
    // The odd x and z values would be lost if the restart wrote the whole position rather than
    // just the height.
    text.SetLocalPosition({0.3f, kMoneyTextStart, -0.2f});

    brick->BallHit();
    world.Step(10);
    ASSERT_GT(text.localPosition().y, kMoneyTextStart + 0.1f);
    brick->brickDolar = 7;
    brick->BallHit();
    EXPECT_FLOAT_EQ(text.localPosition().y, kMoneyTextStart);
    EXPECT_FLOAT_EQ(text.localPosition().x, 0.3f) << "the other coordinates stay";
    EXPECT_FLOAT_EQ(text.localPosition().z, -0.2f);
    EXPECT_EQ(brick->moneyText->text, "$7");
    EXPECT_FLOAT_EQ(brick->moneyText->color.a, 1.0f) << "shown opaque again";
    world.Step(10);
    EXPECT_TRUE(brick->moneyText->GetSceneObject().activeSelf())
        << "the first rise's end does not hide the second";
    // With the ten frames above, this brings the second rise close to the end of its 1 s, where
    // text and outline must both be nearly transparent.
    world.StepSeconds(0.8);
    EXPECT_LT(brick->moneyText->color.a, 0.2f) << "it fades out as it rises";
    EXPECT_LT(brick->moneyText->outlineColor.a, 0.2f);
}

TEST_F(BrickTest, IncomeBuffMultipliesThePayForItsTimeAndOverlappingPicksStack) {
    WallController* brick = Brick("Plain", 100);
    brick->brickDolar = 2;
    panel->buffIncomeMultiplier = 3;
    panel->buffIncomeTime = 5;
    world.Step();

    // The first buff runs from 0 to 5 s and the second from 2 to 7 s. The pay goes 2, 6, 18, is
    // back at 6 when checked at 5.2 s, and at 2 when checked at 7.2 s. Each ending must undo its
    // own factor only; restoring a saved pay could bring back a wrong one.
    brick->OnBuffOneIsTriggered();
    EXPECT_EQ(brick->brickDolar, 6);
    brick->BallHit();
    EXPECT_EQ(Purse(), 6);
    world.StepSeconds(2.0);
    brick->OnBuffOneIsTriggered();
    EXPECT_EQ(brick->brickDolar, 18) << "factor squared while both run";
    world.StepSeconds(3.2);
    EXPECT_EQ(brick->brickDolar, 6) << "the first has ended";
    world.StepSeconds(2.0);
    EXPECT_EQ(brick->brickDolar, 2) << "both have ended";

    Time::SetTimeScale(0.0f);
    brick->OnBuffOneIsTriggered();
    world.StepSeconds(6.0);
    EXPECT_EQ(brick->brickDolar, 6) << "paused time does not count";
}

TEST_F(BrickTest, ABrokenBrickIgnoresTheIncomeBuffQuietly) {
    WallController* brick = Brick("Plain", 1);
    // Stays whole, so that breaking the first brick does not empty the level's list.
    Brick("Other", 1);
    world.Step();
    brick->BallHit();
    ASSERT_TRUE(brick->amIBroken);
    // Created after the break, so it captures only what the buff call logs.
    LogCapture log;
    brick->OnBuffOneIsTriggered();
    EXPECT_EQ(brick->brickDolar, 1);
    EXPECT_TRUE(log.Lines().empty());
}

// ---- Set-up --------------------------------------------------------------------------------

TEST_F(BrickTest, BrickRestoredBrokenIsReportedAndHiddenAtSetUp) {
    WallController* broken = Brick("Broken", 3);
    WallController* whole = Brick("Whole", 3);
    // Set before the first step, as a restored level would have it: no strike takes place, and
    // set-up alone must hide the brick and take it off the list.
    broken->amIBroken = true;
    world.Step();
    EXPECT_FALSE(broken->GetSceneObject().activeSelf());
    EXPECT_FALSE(Listed(broken));
    EXPECT_TRUE(Listed(whole));
    EXPECT_TRUE(Shown(*whole));
}

TEST_F(BrickTest, BrickWithoutAPointsLabelLogsItsNameWithIam) {
    // Must exist before the step, since the message comes during set-up. It is the brick's name
    // directly followed by Iam.
    LogCapture log;
    Brick("Bare", 3, false);
    Brick("Named", 3);
    world.Step();
    EXPECT_TRUE(log.Contains("BareIam"));
    EXPECT_FALSE(log.Contains("NamedIam"));
}

TEST_F(BrickTest, KindIsTheFirstFlagSet) {
    // Flags are added from the weakest to the strongest and none is cleared, so each check shows
    // the new flag winning over those already set: Coin, Stone, Buff, Money, then Plain.
    WallController* brick = Brick("Any", 1);
    EXPECT_EQ(brick->kind(), WallController::Kind::Plain);
    brick->amIMoney = true;
    EXPECT_EQ(brick->kind(), WallController::Kind::Money);
    brick->amIBuff = true;
    EXPECT_EQ(brick->kind(), WallController::Kind::Buff);
    brick->amIStone = true;
    EXPECT_EQ(brick->kind(), WallController::Kind::Stone);
    brick->amICoin = true;
    EXPECT_EQ(brick->kind(), WallController::Kind::Coin);
}

// ---- Registration ------------------------------------------------------------------------------

TEST_F(BrickTest, CopiesKeepTheConfigurationAndStrikesAndBuffsAreBindable) {
    WallController* original = Stone(12, 2);
    original->brickDolar = 3;
    original->incomeMultiplier = 4;
    original->coinBetweenDistance = 0.2f;
    original->endPosY = 2.5f;
    // Copied before any step, so the configuration is compared before set-up has changed it.
    WallController* copy = Instantiate(*original, ring);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->amIStone);
    EXPECT_EQ(copy->healthCount, 12);
    EXPECT_EQ(copy->gemHealth, 2);
    EXPECT_EQ(copy->maxStoneHealth, 10);
    EXPECT_EQ(copy->brickDolar, 3);
    EXPECT_EQ(copy->incomeMultiplier, 4);
    EXPECT_FLOAT_EQ(copy->coinBetweenDistance, 0.2f);
    EXPECT_FLOAT_EQ(copy->endPosY, 2.5f);
    ASSERT_EQ(copy->listOfStoneControllers.size(), 2u);
    EXPECT_NE(copy->listOfStoneControllers[0].Get(), original->listOfStoneControllers[0].Get())
        << "its own looks";
    // A reference to the original's own transform has to point to the copy's transform afterwards,
    // or the copy would act on the original.
    EXPECT_EQ(copy->mainObject.Get(), &copy->GetTransform());

    // Lookup by name is how bindings reach these methods. WinControl must not be found this way.
    const TypeInfo& type = WallController::StaticType();
    for (const char* name :
         {"BallHit", "OnBuffOneIsTriggered", "Die", "ResetScale", "SetActiveCloserForText"})
        EXPECT_NE(type.FindMethod(name), nullptr) << name;
    EXPECT_EQ(type.FindMethod("WinControl"), nullptr);
    // Sets the copy up before it is struck through the type information; the strike takes 12
    // points to 11 and pays 3.
    world.Step();
    type.FindMethod("BallHit")->invoke(*copy, {});
    EXPECT_EQ(copy->healthCount, 11);
    EXPECT_EQ(Purse(), 3);
}

}  // namespace
}  // namespace engine::testing
