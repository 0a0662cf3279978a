// The rig's framing: the field of view it picks keeps a ring whole between the HUD's clear bands
// on every screen shape, and the canvas fits narrow screens by their width.
#include "menus/CanvasFit.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "shooter/CameraController.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine::testing {
namespace {

using ZarvoGame::CameraController;

TEST(CameraFraming, TheChosenFieldOfViewKeepsTheRingBetweenTheBandsOnEveryScreenShape) {
    TestWorld world;
    SceneObject* rigObject = world.Create("CameraRig");
    const float pitch = 60.0f * std::numbers::pi_v<float> / 180.0f;
    // A point 8 from the origin and 60 degrees up, about (0, 6.93, -4).
    const glm::vec3 rest(0.0f, 8.0f * std::sin(pitch), -8.0f * std::cos(pitch));
    rigObject->GetTransform().SetPosition(rest);
    rigObject->GetTransform().LookAt({0, 0, 0});
    SceneObject* lens = world.Create("Main Camera", rigObject);
    lens->SetTag(Camera::kMainCameraTag);
    Camera* camera = lens->AddComponent<Camera>();
    CameraController* rig = rigObject->AddComponent<CameraController>();
    // These are canvas units. Multiplied by the scale they become pixels, so at a scale of 1 on a
    // 1920-high screen the bottom band takes 394 / 1920, about 0.205 of the height.
    rig->hudTopUnits = 516.0f;
    rig->hudBottomUnits = 394.0f;
    rig->sideUnits = 24.0f;
    rig->brickHeight = 1.0f;
    // Set low so that the limit does not decide the result; the assertion that the angle is above
    // 1 confirms it.
    rig->minFieldOfView = 1.0f;

    const float radius = 2.8f;
    for (const glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(450, 975), glm::ivec2(432, 1008),
                                    glm::ivec2(720, 960), glm::ivec2(1080, 1920)}) {
        const glm::vec2 size(screen);
        const float scale = Canvas::ComputeScaleFactor(size, Canvas::kDefaultReferenceResolution, 0.5f);
        const float fov = rig->FieldOfViewFor(radius, rest, size, scale);
        ASSERT_GT(fov, 1.0f);
        // Projection depends on the screen's shape, so the size is set before points are
        // projected. It is static and is put back after the loop.
        Camera::SetScreenSize(screen.x, screen.y);
        camera->fieldOfView = fov;
        // Viewport fractions of the clear rectangle.
        const float bottom = rig->hudBottomUnits * scale / size.y,
                    top = 1.0f - rig->hudTopUnits * scale / size.y;
        const float left = rig->sideUnits * scale / size.x, right = 1.0f - left;
        // The bounds start reversed so that projected points can only narrow in on the real
        // extremes.
        float lowest = 1.0f, highest = 0.0f, leftmost = 1.0f, rightmost = 0.0f;
        // 72 directions, each at the foot and the top of the bricks, give 144 points that stand in
        // for the whole ring.
        for (int i = 0; i < 360; i += 5) {
            const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 180.0f;
            for (float h : {0.0f, 1.0f}) {
                const glm::vec3 v =
                    camera->WorldToViewportPoint({radius * std::cos(a), h, radius * std::sin(a)});
                lowest = std::min(lowest, v.y), highest = std::max(highest, v.y);
                leftmost = std::min(leftmost, v.x), rightmost = std::max(rightmost, v.x);
            }
        }
        const std::string at = std::to_string(screen.x) + "x" + std::to_string(screen.y);
        EXPECT_GE(lowest, bottom - 0.002f) << at;
        EXPECT_LE(highest, top + 0.002f) << at;
        EXPECT_GE(leftmost, left - 0.002f) << at;
        EXPECT_LE(rightmost, right + 0.002f) << at;
        // Tight on one side at least: the ring is as large as the bands allow.
        const float slack = std::min({lowest - bottom, top - highest, leftmost - left, right - rightmost});
        // Without this check an angle far too wide would pass, since a tiny ring lies inside the
        // bands as well.
        EXPECT_LT(slack, 0.02f) << at;
    }
    Camera::SetScreenSize(540, 960);
}

// Width over height decides: 450 / 975 is about 0.46, below the reference's 0.5625, and counts as
// narrow, while an equal ratio counts as wide. A width of 0 gives a ratio of 0 that would look
// narrow, yet it must give the wide match.
TEST(CameraFraming, TheCanvasFitsTheWidthOnlyOnScreensNarrowerThanItsReference) {
    Game::Scripts::UI::CanvasFit fit;
    EXPECT_EQ(fit.MatchFor(450, 975, 1080, 1920), fit.narrowMatch);  // 9:19.5
    EXPECT_EQ(fit.MatchFor(1080, 1920, 1080, 1920), fit.wideMatch);  // 9:16
    EXPECT_EQ(fit.MatchFor(720, 960, 1080, 1920), fit.wideMatch);    // 3:4
    EXPECT_EQ(fit.MatchFor(0, 960, 1080, 1920), fit.wideMatch);      // no screen yet
}

}  // namespace
}  // namespace engine::testing
