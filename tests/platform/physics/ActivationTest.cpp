/*
 * Checks what enters and leaves the physics world as objects and components are switched off,
 * destroyed or reused. Tests count the world's collision objects, cast rays and run fixed steps of
 * 0.02 s, then compare positions. Activation works in both directions: leaving brings a body to
 * rest, and coming back takes the pose its transform has by then.
 */
#include "PhysicsScene.h"

#include "platform/content/Instantiate.h"
#include "platform/content/ObjectTemplate.h"

namespace engine::testing {
namespace {

class ActivationTest : public PhysicsScene {};

TEST_F(ActivationTest, DeactivatedObjectsLeaveTheWorldAndComeBackWhereTheirTransformIs) {
    // The box is 1 high and centred at -0.5, so its top is at y = 0 and a ball of radius 0.5 rests
    // at y = 0.5.
    SceneObject* ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    SceneObject* ball = Ball("Ball", {0, 1, 0}, 0.5f, true);
    Steps(60);
    ASSERT_NEAR(PositionOf(ball).y, 0.5f, 0.02f);
    EXPECT_EQ(PhysicsWorld::Current()->CollisionObjectCount(), 2);

    ground->SetActive(false);
    EXPECT_EQ(PhysicsWorld::Current()->CollisionObjectCount(), 1);
    for (const RaycastHit& hit : Physics::RaycastAll({0, 5, 0}, {0, -1, 0}))
        EXPECT_NE(hit.collider()->GetSceneObject().Name(), "Ground");
    Steps(10);
    EXPECT_LT(PositionOf(ball).y, 0.3f) << "nothing holds it up";

    ball->SetActive(false);
    EXPECT_EQ(PhysicsWorld::Current()->CollisionObjectCount(), 0);
    EXPECT_EQ(glm::length(BodyOf(ball).velocity()), 0.0f) << "a body leaves the world at rest";
    // Moved while out of the world, so the new height can only take effect when the ball is
    // activated again.
    ball->GetTransform().SetPosition({0, 2, 0});
    ground->SetActive(true);
    ball->SetActive(true);
    Steps(80);
    EXPECT_NEAR(PositionOf(ball).y, 0.5f, 0.02f) << "back from where its transform was, landed again";
}

TEST_F(ActivationTest, DisabledColliderLeavesButItsBodyStays) {
    SceneObject* ball = Ball("Ball", {0, 0, 0}, 0.5f);
    BodyOf(ball).SetVelocity({1, 0, 0});
    auto* sphere = ball->GetComponent<SphereCollider>();
    sphere->SetEnabled(false);
    EXPECT_FALSE(sphere->IsInWorld());
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}).has_value());
    Steps(10);
    // 1 unit per second over 10 steps of 0.02 s is 0.2.
    EXPECT_NEAR(PositionOf(ball).x, 0.2f, 1e-4f) << "the body still moves";
    sphere->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0.2f, 5, 0}, {0, -1, 0}).has_value());
}

TEST_F(ActivationTest, DestroyedObjectsAndComponentsLeave) {
    SceneObject* wall = Box("Wall", {3, 0, 0}, {1, 4, 4});
    SceneObject* ball = Ball("Ball", {0, 0, 0});
    auto* recorder = wall->AddComponent<ContactRecorder>();
    BodyOf(ball).SetVelocity({10, 0, 0});
    // The wall's near face is at x = 2.5 and the ball covers 0.2 a step, so 20 steps are enough to
    // reach it.
    Steps(20);
    ASSERT_EQ(recorder->Count("Enter"), 1);
    // Destroy is given two steps to take effect, whereas the result of DestroyImmediate further
    // down is checked at once.
    Object::Destroy(ball);
    Steps(2);
    EXPECT_EQ(recorder->Count("Exit"), 0) << "a collider that leaves drops its contacts quietly";
    EXPECT_EQ(PhysicsWorld::Current()->CollisionObjectCount(), 1);
    Object::DestroyImmediate(wall->GetComponent<BoxCollider>());
    EXPECT_EQ(PhysicsWorld::Current()->CollisionObjectCount(), 0);
}

TEST_F(ActivationTest, PooledBallReusedFromATemplateFliesAgain) {
    auto tpl = ObjectTemplate::CreateEmpty("BallTemplate");
    tpl->root()->AddComponent<SphereCollider>()->SetRadius(0.2f);
    Rigidbody* prototype = tpl->root()->AddComponent<Rigidbody>();
    prototype->SetUseGravity(false);
    prototype->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    prototype->SetConstraints(RigidbodyConstraints::FreezePositionY);
    EXPECT_EQ(PhysicsWorld::Existing(), nullptr) << "a template takes no part";

    Box("Wall", {5, 0, 0}, {0.2f, 4, 4});
    // The quaternion is given with w first, so this is no rotation.
    SceneObject* ball = Instantiate(*tpl, glm::vec3(0, 0, 0), glm::quat(1, 0, 0, 0));
    Rigidbody& body = BodyOf(ball);
    EXPECT_EQ(body.collisionDetectionMode(), CollisionDetectionMode::Continuous);
    EXPECT_EQ(body.constraints(), RigidbodyConstraints::FreezePositionY);
    EXPECT_FALSE(body.useGravity());
    EXPECT_EQ(ball->GetComponent<SphereCollider>()->radius(), 0.2f);
    for (int shot = 0; shot < 3; ++shot) {
        ball->GetTransform().SetPosition({0, 0, 0});
        ball->SetActive(true);
        // Set after activation, because deactivating leaves the body at rest. At 2 units a step
        // the ball would go from 4 to 6 and miss the 0.2 thick wall at 5 without continuous
        // detection.
        body.SetVelocity({100, 1, 0});
        Steps(3);
        EXPECT_LT(PositionOf(ball).x, 5.0f) << shot;
        // The frozen axis ignores the upward part of the velocity completely, hence the exact
        // comparison.
        EXPECT_EQ(PositionOf(ball).y, 0.0f);
        ball->SetActive(false);
    }
}

}  // namespace
}  // namespace engine::testing
