/*
 * Steps a small scene and checks where the main camera ends up. Virtual cameras describe a pose as
 * a followed position plus an offset, and the brain on the main camera takes over, or blends
 * toward, the pose of the live one. A test adds or changes virtual cameras, steps the world, and
 * only then reads the main camera, since the pose is applied during a step. The last test asks for
 * noise offsets directly and needs no brain.
 */
#include "platform/scene/CameraBrain.h"
#include "platform/scene/VirtualCamera.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

namespace engine::testing {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class VirtualCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = world.Create("Target");
        target->GetTransform().SetPosition({2, 0, 5});
        mainCamera = world.Create("Main Camera");
        brain = mainCamera->AddComponent<CameraBrain>();
    }
    // Leaves lookAt unset, so the camera keeps its own rotation unless a test sets a target. The
    // order of calls matters when priorities are equal, because the camera added later counts as
    // the one enabled last.
    VirtualCamera* AddCamera(const std::string& name, int priority, glm::vec3 offset) {
        VirtualCamera* camera = world.Create(name)->AddComponent<VirtualCamera>();
        camera->priority = priority;
        camera->follow = &target->GetTransform();
        camera->followOffset = offset;
        return camera;
    }
    glm::vec3 MainPosition() const { return mainCamera->GetTransform().position(); }

    TestWorld world;
    SceneObject* target = nullptr;
    SceneObject* mainCamera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(VirtualCameraTest, FirstLiveCameraIsTakenAtOnceWithItsOffsetAndAim) {
    VirtualCamera* camera = AddCamera("Follower", 10, {0, 8, -13});
    camera->lookAt = &target->GetTransform();
    // The target at (2, 0, 5) plus the offset (0, 8, -13) gives (2, 8, -8), reached in one step
    // because there is no earlier camera to blend from.
    world.Step(1);
    ExpectNear(MainPosition(), glm::vec3(2, 8, -8));
    const glm::vec3 towardTarget = glm::normalize(glm::vec3(2, 0, 5) - MainPosition());
    ExpectNear(mainCamera->GetTransform().forward(), towardTarget);
    EXPECT_FALSE(brain->IsBlending());

    target->GetTransform().SetPosition({-1, 1, 0});
    // One step is enough to follow the moved target: (-1, 1, 0) plus the offset is (-1, 9, -13),
    // with no lag or damping.
    world.Step(1);
    ExpectNear(MainPosition(), glm::vec3(-1, 9, -13));
}

TEST_F(VirtualCameraTest, WithoutALookTargetTheCameraTakesTheVirtualCamerasOwnRotation) {
    VirtualCamera* camera = AddCamera("Rig View", 10, {0, 11, -8.5f});
    camera->GetTransform().SetEulerAngles({52, 0, 0});
    world.Step(1);
    ExpectNear(MainPosition(), glm::vec3(2, 11, -3.5f));
    ExpectNear(mainCamera->GetTransform().forward(), camera->GetTransform().forward());
}

TEST_F(VirtualCameraTest, HigherPriorityTakesOverThroughAnEasedBlendThatReachesItsPose) {
    AddCamera("Low", 10, {0, 0, -10});
    world.Step(1);
    ExpectNear(MainPosition(), glm::vec3(2, 0, -5));

    VirtualCamera* high = AddCamera("High", 20, {0, 10, 0});
    // The choice of the live camera changes as soon as the camera is added; only the main camera's
    // pose waits for a step.
    EXPECT_EQ(VirtualCamera::Live(), high);
    world.Step(1, 0.05);  // 10 % of the blend time, eased to under 10 % of the way
    EXPECT_TRUE(brain->IsBlending());
    // The blend raises y from 0 to 10, so y divided by 10 is the share of the way covered.
    const float firstStep = MainPosition().y / 10.0f;
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, 0.1f);

    // Five steps of 0.05 make 0.25 s, half of the 0.5 s blend, so y is 5. The six steps after that
    // bring the total to 0.55 s, just past the end.
    world.Step(4, 0.05);  // half-way in time is half-way in distance with a symmetric ease
    EXPECT_NEAR(MainPosition().y, 5.0f, 1e-3f);
    world.Step(6, 0.05);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(MainPosition(), glm::vec3(2, 10, 5));
    EXPECT_EQ(brain->ActiveCamera(), high);

    high->SetEnabled(false);  // back to the low camera, blended again
    world.Step(1, 0.05);
    EXPECT_TRUE(brain->IsBlending());
    world.Step(10, 0.05);
    ExpectNear(MainPosition(), glm::vec3(2, 0, -5));
}

TEST_F(VirtualCameraTest, EqualPrioritiesGoToTheMostRecentlyEnabled) {
    VirtualCamera* first = AddCamera("First", 10, {1, 0, 0});
    VirtualCamera* second = AddCamera("Second", 10, {2, 0, 0});
    EXPECT_EQ(VirtualCamera::Live(), second);
    // Enabling again moves the camera to the end of the list, which makes it win the tie although
    // it was created first.
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_EQ(VirtualCamera::Live(), first);
    EXPECT_EQ(VirtualCamera::All(), (std::vector<VirtualCamera*>{second, first}));
    first->GetSceneObject().SetActive(false);
    EXPECT_EQ(VirtualCamera::All(), (std::vector<VirtualCamera*>{second}));
}

TEST_F(VirtualCameraTest, NoiseShakesThePoseAndZeroGainsLeaveItExact) {
    VirtualCamera* camera = AddCamera("Shaky", 10, {0, 8, -13});
    camera->amplitudeGain = 0.5f;
    camera->frequencyGain = 5.0f;
    bool moved = false;
    for (int frame = 0; frame < 10; ++frame) {
        world.Step(1);
        const glm::vec3 shake = MainPosition() - glm::vec3(2, 8, -8);
        // Each axis may shift by at most the gain of 0.5, so the offset is no longer than 0.5
        // times the square root of 3, about 0.866.
        EXPECT_LE(glm::length(shake), 0.5f * 1.7321f + 1e-4f);
        // A single frame may fall close to a zero of the noise, so movement in one of the ten
        // frames is enough.
        moved = moved || glm::length(shake) > 1e-3f;
    }
    EXPECT_TRUE(moved);

    camera->amplitudeGain = 0.0f;
    camera->frequencyGain = 0.0f;
    world.Step(1);
    // Compared exactly, without a tolerance: zero gains must add nothing at all to the pose.
    EXPECT_EQ(MainPosition(), glm::vec3(2, 8, -8));
}

TEST(VirtualCameraNoise, SameSeedRepeatsAndOtherSeedsDiffer) {
    TestWorld world;
    VirtualCamera* a = world.Create("A")->AddComponent<VirtualCamera>();
    VirtualCamera* b = world.Create("B")->AddComponent<VirtualCamera>();
    for (VirtualCamera* c : {a, b}) {
        c->amplitudeGain = 1.0f;
        c->frequencyGain = 2.0f;
    }
    // Neither seed has been set yet, so both cameras share the default one and must agree at the
    // same time value.
    EXPECT_EQ(a->NoiseOffset(0.37f), b->NoiseOffset(0.37f));
    b->noiseSeed = 7;
    EXPECT_NE(a->NoiseOffset(0.37f), b->NoiseOffset(0.37f));
}

}  // namespace
}  // namespace engine::testing
