/*
 * Steps a camera rig through frames and checks that it backs away along its viewing line as
 * currentLayerCountCam rises, and that a shake moves the camera child while the rig holds its
 * distance. Most tests call Build, change the ring count or start a shake, then step and measure
 * from the origin. The distance sought grows by a fixed amount per ring, and each scaled frame
 * covers a fraction of what is left.
 */
#include "platform/base/Random.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/LoadContext.h"
#include "platform/core/Scene.h"
#include "platform/scene/Camera.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "shooter/CameraController.h"
#include "support/TestWorld.h"

#include <glm/geometric.hpp>
#include <glm/gtx/norm.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace engine::testing {
namespace {

using ZarvoGame::CameraController;

/// A rig looking at the origin from `position`, with the main camera as its child at rest.
class CameraRig : public ::testing::Test {
protected:
    // The tagged camera must exist before the CameraController is added, because the controller
    // takes the main camera as it is added, not on a later step. Looking at the origin puts the
    // origin on the viewing line, so distance can be measured from there.
    void Build(const glm::vec3& position) {
        SceneObject* rigObject = world.Create("CameraRig");
        rigObject->GetTransform().SetPosition(position);
        rigObject->GetTransform().LookAt({0, 0, 0});
        lens = world.Create("Main Camera", rigObject);
        lens->SetTag(Camera::kMainCameraTag);
        lens->AddComponent<Camera>();
        rig = rigObject->AddComponent<CameraController>();
    }
    float Distance() const { return glm::length(rig->GetTransform().position()); }
    /// Distance from the rig to the line through the origin along its viewing direction.
    float OffLine() const {
        const glm::vec3 p = rig->GetTransform().position();
        const glm::vec3 f = rig->GetTransform().forward();
        // Takes away the part of p along the unit vector f and leaves the part across it: p = (0,
        // 3, -4) with f = (0, 0, 1) leaves (0, 3, 0), which is 3 off the line.
        return glm::length(p - f * glm::dot(p, f));
    }
    /// Steps until the rig has settled, recording the distance each frame.
    std::vector<float> Settle(int frames = 180) {
        std::vector<float> distances;
        for (int i = 0; i < frames; ++i) {
            world.Step();
            distances.push_back(Distance());
        }
        return distances;
    }

    TestWorld world;
    SceneObject* lens = nullptr;
    CameraController* rig = nullptr;
};

TEST_F(CameraRig, TakesTheMainCameraAndIsFoundAsTheOneInstance) {
    Build({0, 0, -8});
    EXPECT_EQ(rig->camera.Get(), lens->GetComponent<Camera>());
    EXPECT_EQ(CameraController::Instance(), rig);
    EXPECT_EQ(rig->GetSceneObject().scene(), &world.app().Scenes().GetActiveScene())
        << "stays with its scene";
}

TEST_F(CameraRig, WithoutARigTheLookupMakesOneThatTakesTheMainCamera) {
    lens = world.Create("Main Camera");
    lens->SetTag(Camera::kMainCameraTag);
    lens->AddComponent<Camera>();
    CameraController* made = CameraController::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->camera.Get(), lens->GetComponent<Camera>());
    EXPECT_EQ(CameraController::Instance(), made);
}

TEST_F(CameraRig, TwoRingAdvancesBackTheRigFrom8To11To14WithoutOvershoot) {
    Build({0, 0, -8});
    for (float d : Settle(30)) EXPECT_NEAR(d, 8.0f, 1e-4f) << "rests at the start distance";

    float previous = 8.0f;
    for (int ring = 1; ring <= 2; ++ring) {
        rig->currentLayerCountCam = ring;  // as the level's win control counts a cleared ring
        const float goal = 8.0f + 3.0f * static_cast<float>(ring);
        const std::vector<float> distances = Settle();
        // At a follow speed of 5, a frame of 1/60 s covers about a twelfth of the 3 units, so the
        // first reading after ring 1 is near 8.25.
        EXPECT_LT(distances[0], goal - 0.5f) << "moves over several frames, not at once";
        for (float d : distances) {
            EXPECT_GE(d, previous - 1e-4f) << "only backs away";
            EXPECT_LE(d, goal + 1e-4f) << "never overshoots";
            previous = d;
        }
        EXPECT_NEAR(distances.back(), goal, 1e-3f);
        EXPECT_LT(OffLine(), 1e-3f);
    }
}

TEST(CameraRigLine, StaysOnItsViewingLineFromAnySide) {
    for (const glm::vec3 start : {glm::vec3(0, 6, -6), glm::vec3(4, 3, 2), glm::vec3(-1, 9, 0.5f)}) {
        TestWorld fresh;
        SceneObject* object = fresh.Create("Rig");
        object->GetTransform().SetPosition(start);
        object->GetTransform().LookAt({0, 0, 0});
        const glm::vec3 forward = object->GetTransform().forward();
        auto* controller = object->AddComponent<CameraController>();
        controller->currentLayerCountCam = 1;
        fresh.Step(240);
        const glm::vec3 p = object->GetTransform().position();
        // The end point lies 11 units behind the origin along the view, whatever the start: (0, 6,
        // -6) is about 8.49 away and (4, 3, 2) about 5.39, and both end at 11.
        EXPECT_NEAR(glm::length(p - forward * -11.0f), 0.0f, 1e-3f)
            << "from " << start.x << "," << start.y << "," << start.z;
        EXPECT_EQ(object->GetTransform().forward(), forward) << "the orientation is never changed";
    }
}

TEST_F(CameraRig, AnAuthoredRigKeepsItsDistances) {
    LoadContext ctx("test.json");
    auto roots = ContentLoader::BuildObjects(nlohmann::json::parse(R"({"objects": [{"id": 1, "name": "Rig",
        "position": [0, 0, -20], "components": [{"type": "ZarvoGame.CameraController",
        "fields": {"crossCount": 2, "crossCountMultiplier": 4, "fFollowSpeed": 10, "currentLayerCountCam": 1}}]}]})"),
                                             ctx);
    // From here the scene holds the object and world steps drive it. It starts 20 away, so this
    // rig closes in instead of backing off.
    SceneObject* object = world.app().Scenes().GetActiveScene().AddRoot(std::move(roots.front()));
    world.Step(120);
    EXPECT_NEAR(glm::length(object->GetTransform().position()), 10.0f, 1e-3f) << "2 + 4 x (1 + 1)";
}

TEST_F(CameraRig, ALongFrameJumpsTheWholeWay) {
    Build({0, 0, -8});
    world.Step();
    rig->currentLayerCountCam = 1;
    world.Step(1, 0.25);  // 5 per second times 0.25 s is more than the whole way
    // The fraction comes to 1.25. Uncapped, it would carry the rig from 8 to 11.75 instead of 11.
    EXPECT_NEAR(Distance(), 11.0f, 1e-4f);
}

TEST_F(CameraRig, StandsStillWhilePaused) {
    Build({0, 0, -8});
    world.Step();
    rig->currentLayerCountCam = 1;
    Time::SetTimeScale(0.0f);
    world.Step(30);
    EXPECT_NEAR(Distance(), 8.0f, 1e-4f);
    // The scale is static, so it is put back for whatever runs next.
    Time::SetTimeScale(1.0f);
}

TEST_F(CameraRig, CrashShakeMovesTheCameraAndReturnsItToRest) {
    Build({0, 0, -8});
    // A rest position off zero tells a return to rest from a reset to the parent's origin.
    lens->GetTransform().SetLocalPosition({0, 0.5f, 0});
    world.Step();
    rig->OnPlayerCrash();
    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {  // 0.5 s: the shake lasts 0.2 s after a frame's wait
        world.Step();
        largest =
            std::max(largest, glm::length(lens->GetTransform().localPosition() - glm::vec3(0, 0.5f, 0)));
        EXPECT_LE(largest, 0.4f + 1e-4f) << "within the strength";
    }
    EXPECT_GT(largest, 0.05f) << "it did shake";
    // A finished shake leaves the handle set but inactive, which tells it apart from one that was
    // never started.
    EXPECT_FALSE(rig->camShakeTweener.IsActive());
    EXPECT_TRUE(rig->camShakeTweener.IsSet());
    EXPECT_NEAR(glm::length(lens->GetTransform().localPosition() - glm::vec3(0, 0.5f, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(Distance(), 8.0f, 1e-4f) << "the rig itself held its distance";
}

TEST_F(CameraRig, DelayedShakeWaitsGameTimeBeforeStarting) {
    Build({0, 0, -8});
    world.Step();
    // The first argument is the wait and the second the length: nothing at 0.4 s, shaking at 0.6
    // s, over at about 0.8 s and so still at 1.0 s.
    rig->ShakeCamera(0.5f, 0.3f, 1.0f, 10, 90.0f, true);
    world.StepSeconds(0.4);
    EXPECT_FALSE(rig->camShakeTweener.IsSet()) << "still waiting";
    EXPECT_EQ(lens->GetTransform().localPosition(), glm::vec3(0.0f));
    world.StepSeconds(0.2);
    EXPECT_TRUE(rig->camShakeTweener.IsActive());
    world.StepSeconds(0.4);
    EXPECT_FALSE(rig->camShakeTweener.IsActive());
    EXPECT_NEAR(glm::length(lens->GetTransform().localPosition()), 0.0f, 1e-5f);
}

TEST_F(CameraRig, ShakeWithoutAMainCameraIsHarmless) {
    SceneObject* object = world.Create("Rig");
    object->GetTransform().SetPosition({0, 0, -8});
    auto* controller = object->AddComponent<CameraController>();
    EXPECT_FALSE(controller->camera);
    controller->OnPlayerCrash();
    // 20 frames are a third of a second, longer than the crash shake and its one-frame wait, so
    // the whole sequence is run through without a camera.
    world.Step(20);
    EXPECT_FALSE(controller->camShakeTweener.IsActive());
    EXPECT_NEAR(glm::length(object->GetTransform().position()), 8.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
