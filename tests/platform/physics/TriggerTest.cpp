/*
 * Checks which trigger messages colliders send when they overlap and who receives them. Each test
 * sets up overlapping or passing objects, attaches ContactRecorder components before stepping, and
 * then compares the recorded phases, names and bodies. Between them the tests cover a moving
 * visitor, a trigger carried by a body, two static colliders and a visitor that is switched off.
 */
#include "PhysicsScene.h"

namespace engine::testing {
namespace {

class TriggerTest : public PhysicsScene {
protected:
    // Makes a trigger without a Rigidbody, so it is static and can only meet something that has a
    // body.
    SceneObject* Zone(const glm::vec3& position, const glm::vec3& size) {
        SceneObject* zone = Box("Zone", position, size);
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        return zone;
    }
};

TEST_F(TriggerTest, BallCrossingAZoneGivesEnterStayExitOnBothSidesAndIsNotStopped) {
    SceneObject* zone = Zone({3, 0, 0}, {1, 2, 2});
    auto* zoneRecorder = zone->AddComponent<ContactRecorder>();
    SceneObject* ball = Ball("Ball", {0, 0, 0}, 0.25f);
    auto* ballRecorder = ball->AddComponent<ContactRecorder>();
    BodyOf(ball).SetVelocity({5, 0, 0});
    Steps(60);

    // Phases lists a run of equal messages once, so the many stays appear as a single entry here
    // and are counted separately below.
    const std::vector<std::string> sequence{"TriggerEnter", "TriggerStay", "TriggerExit"};
    EXPECT_EQ(ballRecorder->Phases(), sequence);
    EXPECT_EQ(zoneRecorder->Phases(), sequence);
    EXPECT_EQ(ballRecorder->First("TriggerEnter")->other, "Zone");
    EXPECT_EQ(zoneRecorder->First("TriggerEnter")->other, "Ball");
    // Overlapping while the centre is within 0.75 of x = 3: 1.5 units at 0.1 a step.
    EXPECT_NEAR(1 + ballRecorder->Count("TriggerStay"), 15, 1);
    EXPECT_EQ(ballRecorder->Count("Enter"), 0) << "a trigger is no collision";
    EXPECT_NEAR(BodyOf(ball).velocity().x, 5.0f, 1e-4f);
    EXPECT_GT(PositionOf(ball).x, 5.0f);
}

TEST_F(TriggerTest, TriggerCarriedByABodyFollowsIt) {
    SceneObject* wall = Box("Wall", {3, 0, 0}, {0.5f, 2, 2});
    auto* wallRecorder = wall->AddComponent<ContactRecorder>();
    SceneObject* runner = Ball("Runner", {0, 0, 0}, 0.25f);
    SceneObject* sensor = world.Create("Sensor", runner);
    sensor->GetTransform().SetLocalPosition({1, 0, 0});
    auto* sensorBox = sensor->AddComponent<BoxCollider>();
    sensorBox->SetSize({0.5f, 0.5f, 0.5f});
    sensorBox->SetIsTrigger(true);
    auto* runnerRecorder = runner->AddComponent<ContactRecorder>();
    BodyOf(runner).SetVelocity({2, 0, 0});
    // The runner ends at 40 * 0.04 = 1.6. Its sensor then spans 2.35 to 2.85 and overlaps the
    // wall's near face at 2.75, while the ball itself reaches just 1.85, so the contact must come
    // from the sensor.
    Steps(40);  // the sensor reaches the wall at x = 2.5 while the runner is at 1.25

    ASSERT_NE(runnerRecorder->First("TriggerEnter"), nullptr) << "the body's object hears its trigger";
    EXPECT_EQ(runnerRecorder->First("TriggerEnter")->other, "Wall");
    EXPECT_NE(wallRecorder->First("TriggerEnter"), nullptr);
    // The wall is told the object of the collider that touched it, while otherBody still leads to
    // the runner's body.
    EXPECT_EQ(wallRecorder->First("TriggerEnter")->other, "Sensor");
    EXPECT_EQ(wallRecorder->First("TriggerEnter")->otherBody.Get(), &BodyOf(runner));
    EXPECT_EQ(sensorBox->attachedRigidbody(), &BodyOf(runner));
    EXPECT_EQ(PhysicsWorld::Current()->CollisionObjectCount(), 3) << "wall, runner, runner's triggers";
}

TEST_F(TriggerTest, TwoStaticCollidersNeverMeetEvenAsTriggers) {
    SceneObject* zone = Zone({0, 0, 0}, {2, 2, 2});
    auto* recorder = zone->AddComponent<ContactRecorder>();
    // The crate spans x = 0 to 1, well inside the zone, so the silence is not for lack of overlap.
    Box("Crate", {0.5f, 0, 0}, {1, 1, 1});
    Steps(5);
    EXPECT_TRUE(recorder->entries.empty());
}

TEST_F(TriggerTest, DeactivatedVisitorLeavesWithoutAnExitAndReentersWhenBack) {
    SceneObject* zone = Zone({0, 0, 0}, {4, 4, 4});
    auto* recorder = zone->AddComponent<ContactRecorder>();
    SceneObject* ball = Ball("Ball", {0, 0, 0}, 0.25f);
    Steps(3);
    ball->SetActive(false);
    Steps(3);
    ball->SetActive(true);
    // Two steps are the fewest that can show both the new enter and a stay after it.
    Steps(2);
    EXPECT_EQ(recorder->Phases(),
              (std::vector<std::string>{"TriggerEnter", "TriggerStay", "TriggerEnter", "TriggerStay"}));
}

}  // namespace
}  // namespace engine::testing
