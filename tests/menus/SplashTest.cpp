// The splash: it lets the game scene in only once the content the game's first frame needs is
// read and its loading tasks are done, and (in a window) not before a second has passed, its
// bar filling meanwhile and never going back.
#include "menus/LoadingTask.h"
#include "menus/Splash.h"
#include "menus/SplashProgressBar.h"
#include "platform/content/AssetDatabase.h"
#include "platform/ui/Image.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine::testing {
namespace {

using Game::Scripts::UI::Splash;
using Game::Scripts::UI::SplashProgressBar;

/// Work of the splash scene that is done when the test says so.
class HeldTask : public Behaviour, public Game::Scripts::UI::LoadingTask {
    RS_OBJECT(HeldTask, Behaviour)
public:
    static inline float progress = 1.0f;
    float LoadingProgress() const override { return progress; }
};
RS_DEFINE(HeldTask, "Tests") {}

struct SplashCase {
    const char* name;
    bool headless;
    int taskDoneAtFrame;  // the loading task reads 1 from this frame on
    int earliestFrame;    // the game scene is not in before this frame
    int latestFrame;      // ... and is in by this one
    float fillBefore;     // the bar shows at least this much in the frame before the switch
};

class SplashTest : public ::testing::TestWithParam<SplashCase> {
protected:
    void SetUp() override {
        content.Write("Levels/Level 1.json", R"({"type": "GameSettings", "fields": {}})");
        content.Write("Levels/Level 2.json", R"({"type": "GameSettings", "fields": {}})");
        content.Write("Resources/Catalogue.json", R"({"type": "GameSettings", "fields": {}})");
        AssetDatabase::Clear();
        AssetDatabase::SetRoot(content.str());
        HeldTask::progress = 0.0f;
        SceneManager& scenes = world.app().Scenes();
        scenes.RegisterScene("Splash", [](Scene& scene) {
            SceneObject* object = scene.CreateRoot("Splash");
            auto* splash = object->AddComponent<Splash>();
            splash->sceneToLoad = 1;
            splash->minimumSeconds = 1.0f;
            splash->preloadFolders = {"Levels"};
            splash->preloadAssets = {"Resources/Catalogue"};
            object->AddComponent<HeldTask>();
            SceneObject* bar = scene.CreateRoot("Bar");
            auto* fill = bar->AddComponent<Image>();
            fill->SetFillAmount(0.0f);
            bar->AddComponent<SplashProgressBar>()->fill = fill;
        });
        scenes.RegisterScene("Game", [](Scene& scene) { scene.CreateRoot("GameMarker"); });
    }
    void TearDown() override { AssetDatabase::Clear(); }

    TempFolder content;
    TestWorld world;
};

TEST_P(SplashTest, TheGameSceneComesInOnceItsFirstFrameIsReady) {
    const SplashCase& c = GetParam();
    world.app().isHeadless = c.headless;
    ASSERT_TRUE(world.app().Scenes().LoadScene("Splash"));
    Image* fill = SceneObject::Find("Bar")->GetComponent<Image>();
    float lastFill = 0.0f;
    int inAt = -1;
    for (int frame = 1; frame <= 200 && inAt < 0; ++frame) {
        if (frame == c.taskDoneAtFrame) HeldTask::progress = 1.0f;
        world.Step();
        if (SceneObject::Find("GameMarker")) {
            inAt = frame;
            break;
        }
        EXPECT_GE(fill->fillAmount(), lastFill) << "frame " << frame << ": the bar never goes back";
        lastFill = fill->fillAmount();
        if (!c.headless) {
            EXPECT_LT(lastFill, 1.0f) << "frame " << frame << ": full only as it goes";
        }
    }
    EXPECT_GE(inAt, c.earliestFrame);
    EXPECT_LE(inAt, c.latestFrame);
    EXPECT_GE(lastFill, c.fillBefore);

    // Read before the switch: with the files gone, the assets are still there.
    std::filesystem::remove_all(content.path() / "Levels");
    std::filesystem::remove_all(content.path() / "Resources");
    std::string error;
    for (const char* path : {"Levels/Level 1", "Levels/Level 2", "Resources/Catalogue"})
        EXPECT_NE(AssetDatabase::LoadQuietly(path, error), nullptr) << path << ": " << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplashTest,
    ::testing::Values(
        // A window shows the splash for at least a second (60 frames of 1/60 s after its first).
        SplashCase{"ShownForASecond", false, 1, 61, 64, 0.95f},
        // Work that is not done holds it longer, the bar showing the work done (4 parts of 5).
        SplashCase{"HeldByUnfinishedWork", false, 100, 100, 104, 0.8f},
        // Headless runs do the work at once and go as soon as the scene is built.
        SplashCase{"HeadlessGoesAtOnce", true, 1, 2, 5, 0.0f}),
    [](const ::testing::TestParamInfo<SplashCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
