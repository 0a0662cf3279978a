/*
 * Drives obstacles through their moving, rotating and swinging modes, and a fader through
 * overlapping fades, by stepping simulated time and reading the result from the scene. Make()
 * builds a root with a separate child model, and the motion is measured on that model. An initial
 * Step() lets components start; the timed steps after it are matched to the length of a leg or
 * fade.
 */
#include "platform/physics/BoxCollider.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/TextLabel.h"
#include "platform/time/Time.h"
#include "runner/Fader.h"
#include "runner/Obstacle.h"
#include "runner/ObstacleManager.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using Game::Scripts::Play::Fader;
using Game::Scripts::Play::Obstacles::Obstacle;
using Game::Scripts::Play::Obstacles::ObstacleManager;

class ObstacleTest : public ::testing::Test {
protected:
    // The model starts at x = 5, away from the origin, so a test that expects it at the origin
    // proves that the obstacle moved it there.
    Obstacle* Make(Obstacle::Type type, float speed) {
        SceneObject* root = world.Create("Obstacle");
        SceneObject* model = world.Create("Model", root);
        model->GetTransform().SetLocalPosition({5, 0, 0});
        auto* obstacle = root->AddComponent<Obstacle>();
        obstacle->type = type;
        obstacle->speed = speed;
        obstacle->model = &model->GetTransform();
        return obstacle;
    }
    static glm::vec3 At(const Obstacle* o) { return o->model->localPosition(); }
    TestWorld world;
};

TEST_F(ObstacleTest, AMovingObstacleVisitsTheOriginThenItsWaypointsInALoop) {
    Obstacle* o = Make(Obstacle::Type::Moving, 0.5f);
    o->moving.waypoints = {{1, 0, 0}, {1, 0, 2}, {-1, 0, 2}};
    world.Step();
    // A speed of 0.5 is the seconds one leg takes, so each wait ends at the next point. The origin
    // is visited once: after the third waypoint the loop returns to the first, {1, 0, 0}.
    const glm::vec3 expected[] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 2}, {-1, 0, 2}, {1, 0, 0}, {1, 0, 2}};
    for (const glm::vec3& point : expected) {
        world.StepSeconds(0.5);
        EXPECT_NEAR(glm::length(At(o) - point), 0.0f, 1e-3f) << point.x << "," << point.z;
    }
    ObstacleManager* manager = ObstacleManager::Instance();
    world.Step();
    ASSERT_EQ(manager->obstacles.size(), 1u);
    EXPECT_EQ(manager->obstacles[0].Get(), o);
}

TEST_F(ObstacleTest, SwitchingKindStopsTheLegWhereItIsAndTurnsFromThere) {
    Obstacle* o = Make(Obstacle::Type::Moving, 1.0f);
    o->moving.waypoints = {{1, 0, 0}};
    world.Step();
    // Half of a one-second leg, so the model is caught between x = 5 and the origin. The type is
    // then changed on the live obstacle, and the next frame must pick that up.
    world.StepSeconds(0.5);
    const glm::vec3 halfway = At(o);
    o->type = Obstacle::Type::Rotating;
    o->rotating.angles = Game::Scripts::Play::Obstacles::Rotating::Angles::Y;
    world.Step();
    world.StepSeconds(0.5);
    EXPECT_NEAR(glm::length(At(o) - halfway), 0.0f, 1e-4f) << "the moving tween stopped";
    EXPECT_GT(std::abs(o->model->eulerAngles().y), 10.0f) << "the half turn runs";
}

// At 0.5 s per quarter the full swing lasts 2 s: up to lastAngle, back through the middle, down to
// firstAngle and back to the middle.
TEST_F(ObstacleTest, ASwingGoesFromTheMiddleToEachEndOncePerCycle) {
    Obstacle* o = Make(Obstacle::Type::Oscillation, 0.5f);
    o->oscillation.firstAngle = -30.0f;
    o->oscillation.lastAngle = 30.0f;
    world.Step();
    const struct {
        double time;
        float z;
    } cases[] = {{0.5, 30}, {1.0, 0}, {1.5, -30}, {2.0, 0}};
    for (const auto& c : cases) {
        // Converts the time left into frames at 60 per second, with 0.5 added to round to the
        // nearest. Working from the clock keeps rounding errors from adding up between cases.
        world.Step(static_cast<int>((c.time - Time::timeAsDouble()) * 60 + 0.5));
        float z = o->model->eulerAngles().z;
        // Euler angles may come back as 0..360, so 330 is turned into -30 before the comparison.
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, c.z, 0.2f) << "t = " << c.time;
    }
}

TEST_F(ObstacleTest, AMovingObstacleWithoutWaypointsStopsAtItsOriginAndSaysSo) {
    LogCapture log;
    Obstacle* o = Make(Obstacle::Type::Moving, 0.2f);
    world.Step();
    world.StepSeconds(1.0);
    EXPECT_NEAR(glm::length(At(o)), 0.0f, 1e-4f);
    EXPECT_TRUE(
        log.Contains("Obstacle \"Obstacle\": a Moving obstacle has no waypoints; it stops at its origin"));
}

TEST_F(ObstacleTest, AFaderFadesItsSurfacesButNotEffectsOrLabelsAndEndsOpaque) {
    SceneObject* wall = world.Create("Wall");
    wall->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* brick = world.Create("Brick", wall)->AddComponent<MeshRenderer>();
    auto* torch = world.Create("Torch", wall)->AddComponent<MeshRenderer>();
    // The particle system sits below Torch, not on it, and still keeps Torch out of the fader's
    // list; Sign is left out for a label on its own object.
    world.Create("Flame", &torch->GetSceneObject())->AddComponent<ParticleSystem>();
    auto* sign = world.Create("Sign", wall)->AddComponent<MeshRenderer>();
    sign->GetSceneObject().AddComponent<TextLabel>();
    auto* fader = wall->AddComponent<Fader>();
    SceneObject* camera = world.Create("CameraVolume");
    camera->SetTag("FollowerCam");
    auto* volume = camera->AddComponent<BoxCollider>();
    world.Step();
    ASSERT_EQ(fader->renderers().size(), 1u);
    EXPECT_EQ(fader->renderers()[0].Get(), brick);

    // The way out starts at 0 s and the way back at 0.4 s, so both tweens overlap. At 0.8 s the
    // brick is still partly transparent; by 1.4 s the way back has had a full second and has the
    // last word.
    fader->OnTriggerEnter(*volume);
    world.StepSeconds(0.4);
    fader->OnTriggerExit(*volume);  // leaves before the fade ends
    world.StepSeconds(0.4);
    EXPECT_LT(brick->color.a, 1.0f);
    world.StepSeconds(0.6);
    EXPECT_NEAR(brick->color.a, 1.0f, 1e-4f) << "the last tween to end is the one back to opaque";
    EXPECT_EQ(torch->color.a, 1.0f);
    EXPECT_EQ(sign->color.a, 1.0f);

    // Despite the name, the fade ends at an alpha of 0.2, not 0.
    fader->SetRendererAlpha0();
    world.StepSeconds(1.1);
    EXPECT_NEAR(brick->color.a, 0.2f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
