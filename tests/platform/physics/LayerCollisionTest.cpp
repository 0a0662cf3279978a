/*
 * Checks that an ignored pair of layers lets bodies through while other layers still stop them,
 * for separate walls, for colliders sharing one body and for a layer changed between steps. Shot
 * sends a ball on layer 8 through a place held by layer 9 towards one on layer 10, and a
 * ContactRecorder on the ball tells which was struck. The ignore setting belongs to Physics and
 * not to an object, so the looping tests switch it back themselves.
 */
#include "PhysicsScene.h"

#include "platform/base/Log.h"
#include "support/LogCapture.h"

namespace engine::testing {
namespace {

class LayerCollisionTest : public PhysicsScene {
protected:
    /// A ball on layer 8 flying along +x at `speed` towards whatever stands at x = 3.
    SceneObject* Shot(float speed, CollisionDetectionMode mode) {
        SceneObject* ball = Ball("Ball", {0, 0, 0}, 0.1f, false, mode);
        ball->SetLayer(8);
        BodyOf(ball).SetVelocity({speed, 0, 0});
        return ball;
    }
};

TEST_F(LayerCollisionTest, IgnoredPairPassesThroughWhileOtherLayersStillCollide) {
    for (CollisionDetectionMode mode :
         {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        SCOPED_TRACE(static_cast<int>(mode));
        SceneObject* ghostWall = Box("GhostWall", {3, 0, 0}, {0.5f, 4, 4});
        ghostWall->SetLayer(9);
        SceneObject* realWall = Box("RealWall", {6, 0, 0}, {0.5f, 4, 4});
        realWall->SetLayer(10);
        Physics::IgnoreLayerCollision(8, 9);
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8)) << "symmetric";
        // At 10 the ball moves 0.2 a step and cannot skip a wall 0.5 thick; at 100 it moves 2 a
        // step, so the continuous mode has to find the wall between two positions.
        SceneObject* ball = Shot(mode == CollisionDetectionMode::Discrete ? 10.0f : 100.0f, mode);
        auto* recorder = ball->AddComponent<ContactRecorder>();
        Steps(60);
        ASSERT_EQ(recorder->Count("Enter"), 1);
        EXPECT_EQ(recorder->First("Enter")->other, "RealWall");
        EXPECT_LT(PositionOf(ball).x, 5.8f);
        Physics::IgnoreLayerCollision(8, 9, false);
        for (SceneObject* o : {ghostWall, realWall, ball}) Object::DestroyImmediate(o);
    }
}

TEST_F(LayerCollisionTest, CollidersInsideOneBodyAreFilteredOneByOne) {
    for (CollisionDetectionMode mode :
         {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        SCOPED_TRACE(static_cast<int>(mode));
        SceneObject* rack = world.Create("Rack");
        // Both boxes hang under this one body, so a filter that judged the body as a whole would
        // either stop the ball at Ghost or let it through Solid.
        rack->AddComponent<Rigidbody>()->SetIsKinematic(true);
        SceneObject* ghost = Box("Ghost", {3, 0, 0}, {0.5f, 4, 4}, rack);
        ghost->SetLayer(9);
        SceneObject* solid = Box("Solid", {6, 0, 0}, {0.5f, 4, 4}, rack);
        solid->SetLayer(10);
        Physics::IgnoreLayerCollision(8, 9);
        SceneObject* ball = Shot(mode == CollisionDetectionMode::Discrete ? 10.0f : 100.0f, mode);
        auto* recorder = ball->AddComponent<ContactRecorder>();
        Steps(60);
        ASSERT_EQ(recorder->Count("Enter"), 1);
        EXPECT_EQ(recorder->First("Enter")->other, "Solid");
        EXPECT_LT(PositionOf(ball).x, 5.8f);
        Physics::IgnoreLayerCollision(8, 9, false);
        Object::DestroyImmediate(ball);
        Object::DestroyImmediate(rack);
    }
}

TEST_F(LayerCollisionTest, LayerChangedAtRunTimeTakesEffectAtTheNextStep) {
    Physics::IgnoreLayerCollision(8, 9);
    SceneObject* wall = Box("Wall", {3, 0, 0}, {0.5f, 4, 4});
    SceneObject* ball = Shot(10.0f, CollisionDetectionMode::Discrete);
    // Five steps bring the ball to about x = 1, still short of the wall's near face at 2.75, so
    // the layer changes before any contact.
    Steps(5);
    wall->SetLayer(9);
    Steps(40);
    EXPECT_GT(PositionOf(ball).x, 4.0f) << "the wall moved to an ignored layer";
}

TEST_F(LayerCollisionTest, BadLayerNumbersAreRefused) {
    LogCapture log;
    // 32 and -1 lie just outside the layers 0 to 31, and each call is expected to log one warning.
    Physics::IgnoreLayerCollision(3, 32);
    Physics::IgnoreLayerCollision(-1, 0);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 32));
}

}  // namespace
}  // namespace engine::testing
