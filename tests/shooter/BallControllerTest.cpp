/*
 * Launches copies of one ball template at bricks and boxes in a stepped physics world and checks
 * whether a ball strikes, bounces or flies on. A test sets the ball up, steps the world so that
 * the ball settles its speed and meets things, then reads its fields, its body and the bricks'
 * health. The everlasting speed goes through Preferences under velocityString, so balls share it
 * and the order of store writes and launches matters.
 */
#include "platform/base/Log.h"
#include "platform/content/Instantiate.h"
#include "shooter/TurretFixture.h"
#include "support/LogCapture.h"

#include <glm/geometric.hpp>

#include <optional>

namespace engine::testing {
namespace {

class BallControllerTest : public TurretFixture {
protected:
    /// A ball from the template at `position`, launched with `velocity`.
    BallController* Launch(const glm::vec3& position, const glm::vec3& velocity, bool everlasting = false) {
        SceneObject* copy = Instantiate(*ballTemplate, position, glm::quat(1, 0, 0, 0));
        auto* ball = copy->GetComponent<BallController>();
        // Set before the next world step, because tests expect that step to show the everlasting
        // look and settle the speed.
        ball->isInfinity = everlasting;
        copy->GetComponent<Rigidbody>()->SetVelocity(velocity);
        return ball;
    }
    /// A body that is not a brick: a box on another layer.
    SceneObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, int layer) {
        SceneObject* object = world.Create(name);
        object->SetLayer(layer);
        object->GetTransform().SetPosition(position);
        object->AddComponent<BoxCollider>()->SetSize(size);
        return object;
    }
    static float Speed(const BallController& ball) { return glm::length(ball.rb->velocity()); }
    static bool Shown(const Ref<SceneObject>& look) { return look->activeSelf(); }
};

// One ball per case flies in its own lane, all in the same simulated second. Layer and wall
// controller are varied separately to show that a strike needs both; either one alone gives a
// bounce.
TEST_F(BallControllerTest, WhatABallStrikesDecidesBetweenAStrikeAndABounce) {
    struct Case {
        const char* what;
        int layer;
        bool hasWallController;
        bool strikes;
    };
    const Case cases[] = {
        {"a brick", ZarvoGame::ShooterLayers::Brick, true, true},
        {"a wall controller on the default layer", 0, true, false},
        {"a box on the brick layer without a wall controller", ZarvoGame::ShooterLayers::Brick, false, false},
    };
    struct Lane {
        BallController* ball;
        WallController* wall;
    };
    std::vector<Lane> lanes;
    // Obstacles reach 1 to each side of their lane's centre and lanes are 5 apart, so no ball
    // meets a neighbour's obstacle.
    float z = 0.0f;
    for (const Case& c : cases) {
        Lane lane{Launch({0, 0, z}, {6, 0, 0}), nullptr};
        if (c.hasWallController) {
            lane.wall = MakeBrick(world, c.what, {2, 0, z}, {0.5f, 1, 2});
            lane.wall->GetSceneObject().SetLayer(c.layer);
        } else {
            Box(c.what, {2, 0, z}, {0.5f, 1, 2}, c.layer);
        }
        lanes.push_back(lane);
        z += 5.0f;
    }
    world.StepSeconds(1.0);
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        const Case& c = cases[i];
        const Lane& lane = lanes[i];
        if (lane.wall) {
            EXPECT_EQ(lane.wall->healthCount, c.strikes ? 99 : 100) << c.what;
        }
        EXPECT_EQ(lane.ball->GetSceneObject().activeSelf(), !c.strikes) << c.what;
        if (!c.strikes) {
            EXPECT_LT(lane.ball->rb->velocity().x, 0.0f) << c.what << ": bounced back and flies on";
        }
    }
}

TEST_F(BallControllerTest, ANormalBallStrikesOnceEvenWhenTwoBricksMeetIt) {
    // The ball runs into the seam of two bricks: both touch it in the same step.
    WallController* upper = MakeBrick(world, "Upper", {2, 0, 0.55f}, {0.5f, 1, 1});
    // The bricks span z 0.05 to 1.05 and -1.05 to -0.05. The gap of 0.1 is narrower than a ball of
    // radius 0.1, which is 0.2 across, so the ball cannot slip through and meets both edges.
    WallController* lower = MakeBrick(world, "Lower", {2, 0, -0.55f}, {0.5f, 1, 1});
    BallController* ball = Launch({0, 0, 0}, {6, 0, 0});
    world.StepSeconds(1.0);
    // Sums the loss of both bricks, since which of the two takes the strike is left open.
    EXPECT_EQ((100 - upper->healthCount) + (100 - lower->healthCount), 1);
    EXPECT_FALSE(ball->GetSceneObject().activeSelf());
    EXPECT_FALSE(Shown(ball->infinityObj));
    EXPECT_TRUE(Shown(ball->normalObj));
    EXPECT_FALSE(Preferences::HasKey(BallController::velocityString))
        << "a normal ball leaves the speed alone";
}

TEST_F(BallControllerTest, AnEverlastingBallKeepsItsSpeedAndStrikesBrickAfterBrick) {
    WallController* right = MakeBrick(world, "Right", {2, 0, 0}, {0.5f, 1, 4});
    WallController* left = MakeBrick(world, "Left", {-2, 0, 0}, {0.5f, 1, 4});
    // Launched at about 10.05, well above the 4 it should settle on. The small z part drifts it
    // along the bricks by about 1.2 in three seconds, inside their half length of 2.
    BallController* ball = Launch({0, 0, 0}, {10, 0, 1}, true);
    world.Step();
    EXPECT_EQ(ball->rb->collisionDetectionMode(), CollisionDetectionMode::Continuous);
    EXPECT_TRUE(Shown(ball->infinityObj));
    EXPECT_FALSE(Shown(ball->normalObj));
    float slowest = 100.0f, fastest = 0.0f;
    // At 60 steps a second the ball covers about 11.9 units along x. Its centre turns near x =
    // 1.65 and -1.65, so hits fall after about 1.65, 4.95, 8.25 and 11.55 units, two on each
    // brick; a shorter run would miss the last.
    for (int frame = 0; frame < 180; ++frame) {
        world.Step();
        slowest = std::min(slowest, Speed(*ball));
        fastest = std::max(fastest, Speed(*ball));
    }
    // A bounce may shave a little off within its step; the next step restores it.
    EXPECT_GT(slowest, 3.9f) << "brought from the launch speed to its own";
    EXPECT_NEAR(fastest, 4.0f, 1e-3f);
    EXPECT_GE(100 - right->healthCount, 2);
    EXPECT_GE(100 - left->healthCount, 2);
    EXPECT_TRUE(ball->GetSceneObject().activeSelf());
    EXPECT_LT(std::abs(ball->GetTransform().position().x), 2.0f) << "bounced between the bricks";
}

// A zero velocity has no direction to scale up to 4. The exact comparison also catches a NaN from
// dividing by a zero length, because NaN equals nothing.
TEST_F(BallControllerTest, AnEverlastingBallAtRestStaysAtRest) {
    BallController* ball = Launch({0, 0, 0}, {0, 0, 0}, true);
    world.StepSeconds(0.5);
    EXPECT_EQ(Speed(*ball), 0.0f);
    EXPECT_EQ(ball->GetTransform().position(), glm::vec3(0.0f));
}

// With nothing stored the ball takes startVelocity; a stored 6 wins over a start of 4; a stored 0
// counts as nothing stored, so the start of 5 is used. The chosen speed is also found in the store
// afterwards.
TEST_F(BallControllerTest, TheEverlastingSpeedIsSharedThroughTheStore) {
    struct Case {
        std::optional<float> stored;
        float startVelocity;
        float speed;
    };
    for (const Case c : {Case{std::nullopt, 4.0f, 4.0f}, Case{std::nullopt, 7.0f, 7.0f},
                         Case{6.0f, 4.0f, 6.0f}, Case{0.0f, 5.0f, 5.0f}}) {
        // Each case leaves a speed in the store, so without this the next one would read it.
        Preferences::DeleteAll();
        if (c.stored) Preferences::SetFloat(BallController::velocityString, *c.stored);
        SceneObject* copy = Instantiate(*ballTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        auto* ball = copy->GetComponent<BallController>();
        ball->isInfinity = true;
        ball->startVelocity = c.startVelocity;
        world.Step();
        EXPECT_FLOAT_EQ(ball->velocity_, c.speed) << c.startVelocity;
        EXPECT_FLOAT_EQ(Preferences::GetFloat(BallController::velocityString), c.speed) << c.startVelocity;
        // Removed at once because the next copy is made at the same spot.
        Object::DestroyImmediate(copy);
    }
}

TEST_F(BallControllerTest, TheSpeedBuffMakesEveryListeningBallFasterForGood) {
    AddPanel()->buffInfinityBallSpeed = 2;
    BallController* first = Launch({0, 0, 0}, {1, 0, 0}, true);
    BallController* second = Launch({0, 0, 3}, {0, 0, 1}, true);
    world.Step();
    ASSERT_FLOAT_EQ(first->velocity_, 4.0f);
    first->OnBuffThreeIsTriggered();
    // The store already holds 6 when the second ball is buffed. Adding 2 to its own 4 gives 6,
    // while adding to the stored value would give 8.
    second->OnBuffThreeIsTriggered();
    EXPECT_FLOAT_EQ(first->velocity_, 6.0f);
    EXPECT_FLOAT_EQ(second->velocity_, 6.0f) << "each ball adds to its own speed";
    EXPECT_FLOAT_EQ(Preferences::GetFloat(BallController::velocityString), 6.0f);
    world.StepSeconds(0.2);
    EXPECT_NEAR(Speed(*first), 6.0f, 1e-3f);

    BallController* later = Launch({0, 0, -3}, {1, 0, 0}, true);
    world.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(later->velocity_, 6.0f) << "balls made later start faster";
    EXPECT_NEAR(Speed(*later), 6.0f, 1e-3f);
}

TEST_F(BallControllerTest, WithoutAPanelTheBuffChangesNothing) {
    BallController* ball = Launch({0, 0, 0}, {1, 0, 0}, true);
    world.Step();
    // Opened after the first step, so that the one warning counted comes from the buff call.
    LogCapture log;
    ball->OnBuffThreeIsTriggered();
    EXPECT_FLOAT_EQ(ball->velocity_, 4.0f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(BallController::velocityString), 4.0f);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(BallControllerTest, ACopyOfTheTemplateCarriesItsSettingsAndItsOwnParts) {
    BallController& prototype = *ballTemplate->root()->GetComponent<BallController>();
    prototype.velocity_ = 5.5f;
    prototype.startVelocity = 3.0f;
    prototype.ballCount = 4;
    BallController* ball = Launch({0, 0, 0}, {0, 0, 0});
    EXPECT_FLOAT_EQ(ball->velocity_, 5.5f);
    EXPECT_FLOAT_EQ(ball->startVelocity, 3.0f);
    EXPECT_EQ(ball->ballCount, 4);
    EXPECT_EQ(ball->wallLayer(), 10);
    // References must point into the copy; one still aimed at the prototype would let a ball drive
    // another object's body or looks.
    EXPECT_EQ(ball->rb.Get(), ball->GetComponent<Rigidbody>());
    EXPECT_EQ(ball->infinityObj->GetTransform().parent(), &ball->GetTransform());
    EXPECT_EQ(ball->normalObj->GetTransform().parent(), &ball->GetTransform());
    for (const char* method : {"SetActiveCloser", "OnBuffThreeIsTriggered"})
        EXPECT_NE(BallController::StaticType().FindMethod(method), nullptr) << method;
}

}  // namespace
}  // namespace engine::testing
