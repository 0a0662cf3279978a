/*
 * Shoots balls along +x at a wall and checks the bounce: speed kept, no deep overlap, the contact
 * reported once, and bounciness combined from both materials. Wall and Shot build each pair with
 * the fully bouncy material, and a test may replace that material before it steps the world.
 * Positions follow from the fixed step of 0.02 s, so a speed of 100 means 2 units a step.
 */
#include "PhysicsScene.h"

namespace engine::testing {
namespace {

class ContinuousCollisionTest : public PhysicsScene {
protected:
    /// A wall across the x axis whose near face is at x = 3.
    SceneObject* Wall(float thickness) {
        // The centre moves out by half the thickness so the near face stays put: 0.05 thick gives
        // a centre at 3.025 and a far face at 3.05.
        SceneObject* wall = Box("Wall", {3.0f + 0.5f * thickness, 0, 0}, {thickness, 4, 4});
        wall->GetComponent<BoxCollider>()->SetMaterial(Bouncy());
        return wall;
    }
    // The ball starts at the origin, so it touches the wall when its centre reaches 3 - radius.
    SceneObject* Shot(float speed, CollisionDetectionMode mode, float radius) {
        SceneObject* ball = Ball("Ball", {0, 0, 0}, radius, false, mode);
        ball->GetComponent<SphereCollider>()->SetMaterial(Bouncy());
        BodyOf(ball).SetVelocity({speed, 0, 0});
        return ball;
    }
};

TEST_F(ContinuousCollisionTest, FullBouncinessKeepsTheSpeedAndNeverEntersTheWall) {
    struct Case {
        CollisionDetectionMode mode;
        float speed;
        float thickness;
        float radius;
    };
    const Case cases[] = {
        {CollisionDetectionMode::Discrete, 5.0f, 1.0f, 0.25f},
        {CollisionDetectionMode::Continuous, 5.0f, 1.0f, 0.25f},
        {CollisionDetectionMode::Continuous, 30.0f, 0.1f, 0.1f},
        {CollisionDetectionMode::ContinuousDynamic, 80.0f, 0.05f, 0.1f},
        {CollisionDetectionMode::Continuous, 47.3f, 0.05f, 0.1f},  // contact late in a step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " mode " << static_cast<int>(c.mode));
        SceneObject* wall = Wall(c.thickness);
        SceneObject* ball = Shot(c.speed, c.mode, c.radius);
        float furthest = 0.0f;
        // Stops at the first step after which the ball no longer moves towards the wall. The
        // slowest case covers 0.1 a step and needs about 28 steps for its 2.75 units, so 100 is
        // only a bound for a ball that never turns back.
        for (int i = 0; i < 100 && BodyOf(ball).velocity().x > 0; ++i) {
            Steps(1);
            furthest = std::max(furthest, PositionOf(ball).x);
        }
        Steps(2);
        const glm::vec3 v = BodyOf(ball).velocity();
        EXPECT_LT(v.x, 0.0f) << "bounced back";
        EXPECT_NEAR(glm::length(v), c.speed, 0.03f * c.speed);
        // The centre may pass the touching point by at most 0.05: with radius 0.1 the limit is
        // 2.95.
        EXPECT_LT(furthest, 3.0f - c.radius + 0.05f) << "never went into the wall";
        // Both go before the next case, which puts its own wall and ball in the same places.
        Object::DestroyImmediate(ball);
        Object::DestroyImmediate(wall);
    }
}

TEST_F(ContinuousCollisionTest, FastContinuousBallStopsAtAThinWallThatADiscreteOnePassesThrough) {
    Wall(0.05f);
    SceneObject* discrete = Shot(100.0f, CollisionDetectionMode::Discrete, 0.1f);
    // The balls fly at y = 1 and y = -1, both within the wall's height of 4 and too far apart to
    // touch each other.
    discrete->GetTransform().SetPosition({0, 1, 0});
    SceneObject* continuous = Shot(100.0f, CollisionDetectionMode::Continuous, 0.1f);
    continuous->GetTransform().SetPosition({0, -1, 0});
    auto* recorder = continuous->AddComponent<ContactRecorder>();
    Steps(10);
    // The discrete ball stands at x = 2 after one step and at x = 4 after the next, and at neither
    // place does it overlap the wall between 3 and 3.05.
    EXPECT_GT(PositionOf(discrete).x, 3.05f) << "two units a step: the wall is never seen";
    EXPECT_LT(PositionOf(continuous).x, 3.0f);
    EXPECT_LT(BodyOf(continuous).velocity().x, -90.0f);
    ASSERT_EQ(recorder->Count("Enter"), 1);
    EXPECT_EQ(recorder->First("Enter")->other, "Wall");
    EXPECT_NEAR(recorder->First("Enter")->normal.x, -1.0f, 1e-3f) << "pointing back at the ball";
    EXPECT_NEAR(recorder->First("Enter")->relativeVelocity.x, -100.0f, 0.5f)
        << "the wall as the ball saw it coming";
}

TEST_F(ContinuousCollisionTest, BouncinessCombinesAsTheMaterialsAsk) {
    struct Case {
        float ball;
        PhysicMaterialCombine ballMode;
        float wall;
        PhysicMaterialCombine wallMode;
        float expected;
    };
    // Where the sides ask for different modes, one wins: Maximum over Average, Multiply over
    // Minimum (0.8 * 0.5 = 0.4) and Minimum over Average.
    const Case cases[] = {
        {1.0f, PhysicMaterialCombine::Average, 0.0f, PhysicMaterialCombine::Average, 0.5f},
        {1.0f, PhysicMaterialCombine::Maximum, 0.0f, PhysicMaterialCombine::Average, 1.0f},
        {0.8f, PhysicMaterialCombine::Multiply, 0.5f, PhysicMaterialCombine::Minimum, 0.4f},
        {0.8f, PhysicMaterialCombine::Minimum, 0.5f, PhysicMaterialCombine::Average, 0.5f},
    };
    for (const Case& c : cases) {
        for (CollisionDetectionMode mode :
             {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
            SCOPED_TRACE(::testing::Message()
                         << "expected " << c.expected << " mode " << static_cast<int>(mode));
            SceneObject* wall = Wall(1.0f);
            PhysicMaterial w;
            w.friction = 0;
            w.bounciness = c.wall;
            w.bounceCombine = c.wallMode;
            w.frictionCombine = PhysicMaterialCombine::Minimum;
            wall->GetComponent<BoxCollider>()->SetMaterial(w);
            SceneObject* ball = Shot(10.0f, mode, 0.25f);
            // Copying the wall's material keeps friction at zero on both sides, so only the bounce
            // values differ.
            PhysicMaterial b = w;
            b.bounciness = c.ball;
            b.bounceCombine = c.ballMode;
            ball->GetComponent<SphereCollider>()->SetMaterial(b);
            // At 0.2 units a step the ball touches after about 14 steps, which leaves the rest for
            // the way back.
            Steps(40);
            EXPECT_NEAR(-BodyOf(ball).velocity().x, 10.0f * c.expected, 0.4f);
            Object::DestroyImmediate(ball);
            Object::DestroyImmediate(wall);
        }
    }
}

}  // namespace
}  // namespace engine::testing
