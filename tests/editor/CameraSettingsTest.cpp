/*
 * Runs the camera settings page in a small world and follows an offset from the buttons to the
 * camera and the save data. Choosing a camera copies its offset into the page, the buttons change
 * that copy, and world steps ease the camera towards it. Saving stores the copy under the name of
 * the camera's object, where a later run looks it up. Restart plays that later run by building a
 * new world over the same data folder.
 */
#include "editor/CameraSettings.h"
#include "editor/SavedCameraOffset.h"
#include "framework/SaveData.h"
#include "platform/base/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/VirtualCamera.h"
#include "platform/storage/SaveFiles.h"
#include "platform/storage/StorageSystem.h"
#include "platform/time/Time.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace engine::testing {
namespace {

using Game::Scripts::Play::SaveData;
using Game::Scripts::UI::Components::CameraSettings;
using Game::Scripts::UI::Components::Offset;

/// What the runner's camera control does before its first frame: take the saved offset unless
/// it is all zero, in which case the authored offset stays.
class StartsFromSavedOffset : public Behaviour {
public:
    Ref<VirtualCamera> camera;
    // The name of the scene object is the key, so a camera has to keep its name between runs to
    // find its offset.
    void Start() override {
        VirtualCamera* vc = camera.Get();
        const glm::vec3 saved = SaveData::Instance()->GetCameraOffset(vc->GetSceneObject().Name());
        // The dot product is the squared length, so 1e-10 means a length of 1e-5. A saved zero and
        // a missing entry look alike here, and both leave the authored offset.
        if (glm::dot(saved, saved) >= 1e-10f) vc->followOffset = saved;
    }
};

// Owns the data folder, a world with the save data manager, and a page wired by hand. The folder
// outlives the worlds, which is what lets one test play two runs.
class CameraSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        // Storage opens before the world is built and closes after it is gone, so objects in the
        // scene have it for their whole life.
        StorageSystem::Instance().Open(data.path());
        world = std::make_unique<TestWorld>();
        world->CreateManager<SaveData>();  // the store of the offsets, in the scene
        BuildPage();
    }
    void TearDown() override {
        // Time scale is global; a test that stopped time would otherwise freeze the next one.
        Time::SetTimeScale(1.0f);
        world.reset();
        StorageSystem::Instance().Close();
    }
    void BuildPage() {
        SceneObject* pageObject = world->Create("CameraPage");
        page = pageObject->AddComponent<CameraSettings>();
        // One button press moves an axis by 0.5, and a step of dt closes smootherSpeed * dt of the
        // remaining distance.
        page->rateOfChange = 0.5f;
        page->smootherSpeed = 5.0f;
        page->activeCameraText = world->Create("ActiveCamera", pageObject)->AddComponent<Text>();
        // The position in the list is the axis index the buttons pass: 0 is X, 1 is Y and 2 is Z.
        for (const char* axis : {"X", "Y", "Z"}) {
            page->offsets.push_back(
                Offset{axis, world->Create(axis, pageObject)->AddComponent<Text>(), 0.0f});
        }
    }
    VirtualCamera* AddCamera(const std::string& name, glm::vec3 authored) {
        VirtualCamera* camera = world->Create(name)->AddComponent<VirtualCamera>();
        camera->followOffset = authored;
        return camera;
    }
    /// Ends this run and starts the next one on the same data folder.
    void Restart() {
        // The page is destroyed with the old world and not built again, so `page` must not be used
        // after this until BuildPage has run.
        world.reset();
        StorageSystem::Instance().Close();
        StorageSystem::Instance().Open(data.path());
        world = std::make_unique<TestWorld>();
    }
    /// A camera as authored in the next run, started the way the camera control starts it.
    VirtualCamera* StartCamera(const std::string& name, glm::vec3 authored) {
        VirtualCamera* camera = AddCamera(name, authored);
        world->Create("CameraControl")->AddComponent<StartsFromSavedOffset>()->camera = camera;
        // The step runs Start, which applies the saved offset before the camera is returned.
        world->Step(1);
        return camera;
    }
    std::string AxisText(int i) const { return page->offsets[i].text.Get()->text(); }

    TempFolder data;
    std::unique_ptr<TestWorld> world;
    CameraSettings* page = nullptr;
};

TEST_F(CameraSettingsTest, ChoosingACameraLoadsItsAxesAndStepsEditTheTarget) {
    page->SetVirtualCamera(AddCamera("Follower Camera", {0, 8, -13}));
    EXPECT_EQ(page->activeCameraText.Get()->text(), "Follower Camera");
    EXPECT_EQ(page->offset, glm::vec3(0, 8, -13));
    EXPECT_EQ(AxisText(0), "0");
    EXPECT_EQ(AxisText(1), "8");
    EXPECT_EQ(AxisText(2), "-13");

    // Three presses of 0.5 take y from 8 to 9.5, and one press down takes z from -13 to -13.5. The
    // text drops trailing zeros.
    for (int i = 0; i < 3; ++i) page->OnOffsetIncrease(1);
    page->OnOffsetDecrease(2);
    EXPECT_EQ(page->offset, glm::vec3(0, 9.5f, -13.5f));
    EXPECT_EQ(AxisText(1), "9.5");
    EXPECT_EQ(AxisText(2), "-13.5");

    // Another choice reloads the axes from that camera, dropping the unsaved edit.
    page->SetVirtualCamera(AddCamera("Side Camera", {4, 1, 0}));
    EXPECT_EQ(page->offset, glm::vec3(4, 1, 0));
    EXPECT_EQ(AxisText(1), "1");
}

TEST_F(CameraSettingsTest, BadAxisIndexOrMissingEntriesWarnAndChangeNothing) {
    page->SetVirtualCamera(AddCamera("Follower Camera", {1, 2, 3}));
    LogCapture capture;
    // Valid indices are 0 to 2, so 3 and -1 are refused. With only two entries left even index 0
    // is refused, which makes three warnings.
    page->OnOffsetIncrease(3);
    page->OnOffsetDecrease(-1);
    page->offsets.resize(2);
    page->OnOffsetIncrease(0);
    EXPECT_EQ(page->offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 3u);
    // Passing null keeps the earlier choice, and the save below depends on that.
    page->SetVirtualCamera(nullptr);
    page->SaveActiveCameraOffset();  // still the first camera: saving works
    EXPECT_EQ(SaveData::Instance()->GetCameraOffset("Follower Camera"), glm::vec3(1, 2, 3));
}

TEST_F(CameraSettingsTest, CameraEasesTowardsTheTargetOnlyWhileGameTimeRuns) {
    VirtualCamera* camera = AddCamera("Follower Camera", {0, 8, -13});
    // Time passes here without a chosen camera, so the page has nothing to move.
    world->Step(1, 0.02);  // with no camera chosen the page does nothing
    EXPECT_EQ(camera->followOffset, glm::vec3(0, 8, -13));
    page->SetVirtualCamera(camera);
    page->OnOffsetIncrease(1);
    page->OnOffsetIncrease(1);  // target y 9

    Time::SetTimeScale(0.0f);  // the editor is open
    world->Step(5, 0.02);
    EXPECT_EQ(camera->followOffset, glm::vec3(0, 8, -13));

    Time::SetTimeScale(1.0f);
    world->Step(1, 0.02);  // t = 5 * 0.02 = 0.1
    // A tenth of the way from 8 to 9 is 8.1.
    EXPECT_NEAR(camera->followOffset.y, 8.1f, 1e-5f);
    // 1000 * 0.02 is 20; without the limit the camera would shoot far past the target.
    page->smootherSpeed = 1000.0f;  // t limited to 1: lands exactly
    world->Step(1, 0.02);
    EXPECT_EQ(camera->followOffset, glm::vec3(0, 9, -13));
}

TEST_F(CameraSettingsTest, SavedOffsetIsWhereTheCameraStartsNextRun) {
    page->SetVirtualCamera(AddCamera("Follower Camera", {0, 8, -13}));
    page->OnOffsetIncrease(0);
    page->OnOffsetIncrease(1);
    page->SaveActiveCameraOffset();

    Restart();
    EXPECT_EQ(StartCamera("Follower Camera", {0, 8, -13})->followOffset, glm::vec3(0.5f, 8.5f, -13));
    // Nothing was saved under this name, so the authored offset stays. It also shows that offsets
    // are kept per camera.
    EXPECT_EQ(StartCamera("Other Camera", {0, 3, -4})->followOffset, glm::vec3(0, 3, -4));
}

TEST_F(CameraSettingsTest, SavedZeroOffsetLeavesTheAuthoredOneNextRun) {
    page->SetVirtualCamera(AddCamera("Follower Camera", {0, 1, 0}));
    page->SaveActiveCameraOffset();  // an earlier non-zero save is replaced by the zero one
    // With a step of 1, a single press takes y from 1 to exactly 0.
    page->rateOfChange = 1.0f;
    page->OnOffsetDecrease(1);
    page->SaveActiveCameraOffset();
    EXPECT_EQ(SaveData::Instance()->GetCameraOffset("Follower Camera"), glm::vec3(0));

    Restart();
    EXPECT_EQ(StartCamera("Follower Camera", {0, 8, -13})->followOffset, glm::vec3(0, 8, -13));
}

TEST_F(CameraSettingsTest, RestoreDefaultGoesBackToTheAuthoredOffsetNowAndInLaterRuns) {
    // This run started from an offset saved earlier; the scene authored another.
    SaveData::Instance()->SetCameraOffset("Follower Camera", {1, 9, -10});
    VirtualCamera* camera = AddCamera("Follower Camera", {0, 8, -13});
    // Added while the camera still holds its authored offset, because that is the value to restore
    // later. The step then moves the camera to the saved one.
    camera->GetSceneObject().AddComponent<Game::Scripts::UI::Components::SavedCameraOffset>();
    world->Step(1);
    ASSERT_EQ(camera->followOffset, glm::vec3(1, 9, -10));
    page->SetVirtualCamera(camera);
    // An unsaved edit, so the restore has to replace both this and the saved offset.
    page->OnOffsetIncrease(1);

    page->RestoreDefaultOffset();
    EXPECT_EQ(page->offset, glm::vec3(0, 8, -13));
    EXPECT_EQ(AxisText(1), "8");
    EXPECT_EQ(AxisText(2), "-13");
    page->smootherSpeed = 1000.0f;
    // Restoring only changes the page's target; the camera gets there on the next step, in one go
    // at this speed.
    world->Step(1, 0.02);
    EXPECT_EQ(camera->followOffset, glm::vec3(0, 8, -13)) << "eased there like an edit";

    Restart();
    // Had the saved {1, 9, -10} survived the restore, this run would start from it.
    EXPECT_EQ(StartCamera("Follower Camera", {0, 8, -13})->followOffset, glm::vec3(0, 8, -13));

    // A camera without the saved-offset component goes back to where it was when first chosen.
    BuildPage();
    VirtualCamera* plain = AddCamera("Plain Camera", {2, 3, 4});
    page->SetVirtualCamera(plain);
    // x goes from 2 to 1.5 and must return to 2.
    page->OnOffsetDecrease(0);
    page->RestoreDefaultOffset();
    EXPECT_EQ(page->offset, glm::vec3(2, 3, 4));
}

TEST_F(CameraSettingsTest, MalformedStoredOffsetReadsAsZeroWithAWarning) {
    // The entry is stored under the camera's name but has only x, so it cannot be read as an
    // offset.
    SaveFiles::SaveJson("Follower Camera", nlohmann::json{{"x", 1}});
    LogCapture capture;
    EXPECT_EQ(SaveData::Instance()->GetCameraOffset("Follower Camera"), glm::vec3(0));
    EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(SaveData::Instance()->GetCameraOffset("Never Saved"), glm::vec3(0));
}

}  // namespace
}  // namespace engine::testing
