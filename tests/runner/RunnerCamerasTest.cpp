/*
 * Covers the starting offset of the follow camera, timed switching between cameras by priority,
 * and the fading of a camera shake. The tests place virtual cameras in a world, connect the
 * component under test before its first frame, and read priority, offset or gains after known
 * amounts of time. Offsets pass through the save file, which is deleted after each test.
 */
#include "framework/SaveData.h"
#include "platform/scene/VirtualCamera.h"
#include "platform/storage/SaveFiles.h"
#include "runner/CameraControl.h"
#include "runner/VirtualCameraShake.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using Game::Scripts::Play::CameraControl;
using Game::Scripts::Play::SaveData;
using Game::Scripts::Play::VirtualCameraShake;

class RunnerCamerasTest : public ::testing::Test {
protected:
    void TearDown() override { SaveFiles::DeleteFile(SaveFiles::kDefaultFile); }
    VirtualCamera* Camera(const std::string& name) {
        return world.Create(name)->AddComponent<VirtualCamera>();
    }
    TestWorld world;
};

TEST_F(RunnerCamerasTest, TheFollowerStartsAtTheSavedOffsetOrTheDefault) {
    SaveData::Instance()->SetCameraOffset("Saved Follower", glm::vec3(1, 2, 3));
    // Offsets are looked up by the camera object's name: the saved name gets its own offset back,
    // and a name never saved gets (0, 8, -13).
    for (const auto& [name, expected] : {std::pair{"Saved Follower", glm::vec3(1, 2, 3)},
                                         std::pair{"Fresh Follower", glm::vec3(0, 8, -13)}}) {
        VirtualCamera* camera = Camera(name);
        auto* control = world.Create("Control")->AddComponent<CameraControl>();
        control->followerCamera = camera;
        world.Step();
        EXPECT_EQ(camera->followOffset, expected) << name;
        // Removed at once, so the next round's control starts without this one beside it.
        Object::DestroyImmediate(&control->GetSceneObject());
    }
}

TEST_F(RunnerCamerasTest, ATimedSequenceHandsOutRisingPrioritiesOneTwoSecondsApart) {
    VirtualCamera* follower = Camera("Follower");
    VirtualCamera* finish = Camera("Finish");
    auto* control = world.Create("Control")->AddComponent<CameraControl>();
    control->followerCamera = follower;
    control->finishCamera = finish;
    world.Step();
    using T = CameraControl::Type;
    // Using the same camera three times lets its priority act as a switch counter. The waits add
    // up to 0.9, 1.1, 2.9 and 3.1 s, just before and just after the switches at 1 s and 3 s.
    control->StartRoutine(control->CinematicTransition({T::Follower, T::Follower, T::Follower}));
    EXPECT_EQ(follower->priority, 11) << "the first switch at once";
    world.StepSeconds(0.9);
    EXPECT_EQ(follower->priority, 11);
    world.StepSeconds(0.2);
    EXPECT_EQ(follower->priority, 12) << "1 s later";
    world.StepSeconds(1.8);
    EXPECT_EQ(follower->priority, 12);
    world.StepSeconds(0.2);
    EXPECT_EQ(follower->priority, 13) << "2 s after that";

    control->cinematicTypes = {T::Finish};
    control->StartCinematicTransition();
    // The count carries on from the previous sequence: 14 beats the follower's 13, which is what
    // makes the finish camera live.
    EXPECT_EQ(finish->priority, 14);
    EXPECT_EQ(VirtualCamera::Live(), finish);
    EXPECT_EQ(control->GetActiveCamera(), finish);
}

TEST_F(RunnerCamerasTest, AShakeFallsLinearlyToZeroAndANewOneRestarts) {
    SceneObject* rig = world.Create("Shaken");
    VirtualCamera* camera = rig->AddComponent<VirtualCamera>();
    auto* shake = rig->AddComponent<VirtualCameraShake>();
    world.Step(1, 0.02);
    shake->ShakeCamera(5, 5, 0.1f);
    EXPECT_EQ(camera->amplitudeGain, 5.0f);
    // Frames of 0.02 s split the 0.1 s shake into five equal drops of one fifth.
    for (float share : {0.8f, 0.6f, 0.4f, 0.2f, 0.0f}) {
        world.Step(1, 0.02);
        EXPECT_NEAR(camera->amplitudeGain, 5.0f * share, 1e-4f);
        EXPECT_NEAR(camera->frequencyGain, 5.0f * share, 1e-4f);
    }
    EXPECT_EQ(camera->amplitudeGain, 0.0f) << "exactly 0 when the timer runs out";
    shake->ShakeCamera(3, 7, 0.1f);
    world.Step(1, 0.02);
    shake->ShakeCamera(2, 4, 0.2f);  // within the first shake: full gains, its own length
    world.Step(1, 0.02);
    // The first argument of ShakeCamera() sets the frequency and the second the amplitude. After
    // 0.02 of 0.2 s, nine tenths remain: amplitude 4 * 0.9 = 3.6 and frequency 2 * 0.9 = 1.8, with
    // nothing left of the earlier 3 and 7.
    EXPECT_NEAR(camera->amplitudeGain, 4.0f * 0.9f, 1e-4f);
    EXPECT_NEAR(camera->frequencyGain, 2.0f * 0.9f, 1e-4f);
    shake->ShakeCamera(5, 5, 0);
    world.Step(10, 0.02);
    EXPECT_EQ(camera->amplitudeGain, 5.0f) << "a shake of no length never fades";
}

}  // namespace
}  // namespace engine::testing
