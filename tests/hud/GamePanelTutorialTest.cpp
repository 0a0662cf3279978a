// The one-tap tutorial: the overlay over the turret, the first press, the marker and hand routines.

#include "hud/HudFixture.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine::testing {
namespace {

// Adds a tagged main camera looking down at the origin, a camera rig and a turret to the HUD, so
// the overlay has a real projected point to follow. The routine times are set short, which lets a
// few dozen frames cover several cycles.
class GamePanelTutorialTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        SceneObject* eye = world.Create("Main Camera");
        eye->SetTag(Camera::kMainCameraTag);
        eye->GetTransform().SetPosition({0.0f, 12.0f, -9.0f});
        eye->GetTransform().LookAt({0.0f, 0.0f, 0.0f});
        camera = eye->AddComponent<Camera>();
        auto* rig = world.Create("CameraRig")->AddComponent<ZarvoGame::CameraController>();
        rig->camera = camera;
        turret = AddTurret();
        // At 60 frames a second this is about six frames per marker, and the 0.4 below about 24
        // frames.
        panel->colorBetweenChangeTime = 0.1f;
        panel->zoomInZoomOutHand = 0.4f;
        panel->zoomInZoomOutText = 0.4f;
    }

    /// Where the turret shows on screen, and where the overlay's pivot is.
    glm::vec2 TurretOnScreen() const {
        // The projection also returns a depth, which is dropped so that the point compares with
        // the overlay's two-dimensional position.
        return glm::vec2(camera->WorldToScreenPoint(turret->GetTransform().position()));
    }
    glm::vec2 Overlay() const { return panel->tutorialObjectRect->ScreenPosition(); }

    /// The index of the lit marker, -1 when none is lit; fails when more than one is.
    int LitMarker() const {
        int lit = -1;
        for (std::size_t i = 0; i < panel->listOfClickImages.size(); ++i) {
            if (panel->listOfClickImages[i]->sprite != kGreen) continue;
            // An expectation and not an assertion, since the fatal form cannot be used in a
            // function that returns a value. The scan goes on and the last lit index is returned.
            EXPECT_EQ(lit, -1) << "two markers lit";
            lit = static_cast<int>(i);
        }
        return lit;
    }
    /// The lit markers over `seconds`, repeats folded.
    std::vector<int> LitSequence(double seconds) {
        // Seeded with the state before the first frame, so back() is always valid and a sequence
        // that never changes has one entry. A dark moment would appear as -1.
        std::vector<int> seen{LitMarker()};
        // Counts 60 frames to a second, so 0.5 gives 30 steps.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            world.Step();
            if (LitMarker() != seen.back()) seen.push_back(LitMarker());
        }
        return seen;
    }

    Camera* camera = nullptr;
    ZarvoGame::PlayerController* turret = nullptr;
};

TEST_F(GamePanelTutorialTest, TheOverlayFollowsTheTurretOnScreen) {
    panel->LevelStart();
    EXPECT_TRUE(tutorial->activeSelf());

    // The canvas is scaled to the screen, so the overlay must land on the turret on any screen.
    const glm::ivec2 screens[] = {{1080, 1920}, {540, 960}, {1200, 1920}, {1440, 2000}};
    const glm::vec3 spots[] = {{0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 2.0f}, {-2.5f, 0.0f, -1.0f}};
    for (glm::ivec2 screen : screens) {
        // Both the input and the camera have to learn the new size, or the overlay and the
        // projected turret would be measured against different screens.
        world.input().ResizeScreen(world.NextFrame(), screen.x, screen.y);
        Camera::SetScreenSize(screen.x, screen.y);
        for (const glm::vec3& spot : spots) {
            SCOPED_TRACE(::testing::Message()
                         << screen.x << "x" << screen.y << " at " << spot.x << "," << spot.z);
            turret->GetTransform().SetPosition(spot);
            // Gives the overlay one frame to catch up with the moved turret.
            world.Step();
            EXPECT_LT(glm::distance(Overlay(), TurretOnScreen()), 0.5f);
        }
    }
}

struct PressCase {
    const char* name;
    void (*press)(TestWorld&);
};

TEST_F(GamePanelTutorialTest, TheFirstPressHidesTheTutorialForGood) {
    const PressCase cases[] = {
        {"touch", [](TestWorld& w) { w.Tap(0.3f, 0.4f); }},
        {"mouse", [](TestWorld& w) { w.input().MouseClick(w.NextFrame(), 0.3f, 0.4f); }},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case has stored the tutorial as done, and LevelStart would then keep the
        // overlay hidden.
        Preferences::DeleteKey("Tutorial");
        panel->LevelStart();
        world.Step();
        ASSERT_TRUE(tutorial->activeSelf());

        c.press(world);
        world.Step();
        EXPECT_FALSE(tutorial->activeSelf());
        EXPECT_EQ(Preferences::GetInt("Tutorial"), 1);

        // Taken once the overlay is hidden. The comparison below is exact, because nothing should
        // write the position any more.
        const glm::vec2 left = Overlay();
        turret->GetTransform().SetPosition({-2.0f, 0.0f, 1.0f});
        world.Step(3);
        EXPECT_EQ(Overlay(), left) << "the hidden overlay no longer follows";
        panel->LevelStart();
        EXPECT_FALSE(tutorial->activeSelf()) << "the next level start keeps it hidden";
        // Back to the origin, so the next case starts from the same place.
        turret->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    }
}

TEST_F(GamePanelTutorialTest, NoTutorialOnceItIsDone) {
    Preferences::SetInt("Tutorial", 1);
    panel->LevelStart();
    EXPECT_FALSE(tutorial->activeSelf());
    // A single -1 means that no marker lit in any of the 30 frames.
    EXPECT_EQ(LitSequence(0.5), std::vector<int>{-1}) << "the markers do not light";
}

TEST_F(GamePanelTutorialTest, MarkersLightOneAfterAnotherAndTheHandPulses) {
    panel->LevelStart();
    Transform& hand = *panel->handTransform;
    // Starting values outside the expected 0.9 to 1.2, so the first frame replaces both.
    float smallest = 10.0f, largest = 0.0f;
    // Read before any frame runs; the expected sequence begins with 0, so LevelStart itself has to
    // light the first marker.
    std::vector<int> lit{LitMarker()};
    std::vector<float> markerLargest(3, 0.0f);
    for (int frame = 0; frame < 90; ++frame) {
        world.Step();
        smallest = std::min(smallest, hand.localScale().x);
        largest = std::max(largest, hand.localScale().x);
        for (std::size_t i = 0; i < 3; ++i)
            markerLargest[i] =
                std::max(markerLargest[i], panel->listOfClickImages[i]->GetTransform().localScale().x);
        if (LitMarker() != lit.back()) lit.push_back(LitMarker());
    }
    // Guards the range below, which would run past the end of a shorter list.
    ASSERT_GE(lit.size(), 5u);
    // The order wraps from 2 to 0 with no -1 between, so one marker goes dark in the same frame as
    // the next lights.
    EXPECT_EQ(std::vector<int>(lit.begin(), lit.begin() + 5), (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_NEAR(largest, 1.2f, 0.02f);
    EXPECT_NEAR(smallest, 0.9f, 0.02f);
    EXPECT_NEAR(markerLargest[0], 1.2f, 0.02f);
    EXPECT_NEAR(markerLargest[1], 1.2f, 0.02f);
}

TEST_F(GamePanelTutorialTest, ShowingThePanelAgainBringsTheRoutinesBack) {
    // The first launch: the level start runs while the panel is still hidden.
    panel->Hide();
    panel->LevelStart();
    panel->Display();
    // Half a second has room for about five changes at 0.1 s each; three entries already show that
    // the markers move on.
    EXPECT_GE(LitSequence(0.5).size(), 3u);

    // Every level load hides and shows the panel, which stops its routines.
    panel->Hide();
    panel->Display();
    EXPECT_GE(LitSequence(0.5).size(), 3u);
}

TEST_F(GamePanelTutorialTest, WithoutMarkersTheRoutinesEndInsteadOfSpinning) {
    panel->listOfClickImages.clear();
    panel->LevelStart();
    // Merely returning from these frames is part of the test: a routine looping over an empty list
    // without waiting would never give control back.
    world.Step(30);
    EXPECT_TRUE(tutorial->activeSelf());
    // The overlay keeps following the turret even though the marker routine has nothing to light.
    EXPECT_LT(glm::distance(Overlay(), TurretOnScreen()), 0.5f);
}

}  // namespace
}  // namespace engine::testing
