/*
 * Checks the camera's mapping between world, viewport, screen and rays, the choice of the main
 * camera, and the handling of screen sizes and copies. Cameras are made by the fixture and
 * configured through their public fields; the projection tests then compare the mapping functions
 * with hand-computed points, with each other and with the view-projection matrix. The screen size
 * is static state shared by all cameras, so it is set before the cameras are used.
 */
#include "platform/base/Log.h"
#include "platform/content/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/Camera.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Camera::SetScreenSize(540, 960); }
    // The size outlives the test's world, so a test that changes it would otherwise pass its value
    // on to whatever runs next.
    void TearDown() override { Camera::SetScreenSize(540, 960); }

    Camera* MakeCamera(const std::string& name, const glm::vec3& position, const glm::vec3& lookAt,
                       const std::string& tag = Camera::kMainCameraTag) {
        SceneObject* object = world.Create(name);
        object->SetTag(tag);
        object->GetTransform().SetPosition(position);
        // LookAt turns the object from where it stands, so the position has to be set first.
        object->GetTransform().LookAt(lookAt);
        return object->AddComponent<Camera>();
    }

    TestWorld world;
};

TEST_F(CameraTest, MapsKnownPointsWithTheOriginAtTheBottomLeftAndXToTheRight) {
    Camera::SetScreenSize(500, 500);
    Camera* camera = MakeCamera("Eye", {0, 0, 0}, {0, 0, 1});
    // At 90 degrees on a square screen the visible half-width equals the depth. The point (-2, -2,
    // 4) is thus halfway to the left and bottom edges, at 250 - 125 = 125, and z keeps the depth
    // of 4.
    camera->fieldOfView = 90.0f;
    const struct {
        glm::vec3 world;
        glm::vec3 screen;
    } cases[] = {
        {{0, 0, 5}, {250, 250, 5}},
        {{1, 0, 1}, {500, 250, 1}},  // +X is the right edge
        {{0, 1, 1}, {250, 500, 1}},  // +Y is the top edge
        {{-2, -2, 4}, {125, 125, 4}},
    };
    for (const auto& c : cases) {
        const glm::vec3 screen = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(glm::distance(screen, c.screen), 0.0f, 1e-3f)
            << c.world.x << "," << c.world.y << "," << c.world.z;
    }
    EXPECT_NEAR(glm::distance(camera->ScreenToWorldPoint({500, 500, 2}), glm::vec3(2, 2, 2)), 0.0f, 1e-4f);
}

struct ScreenCase {
    const char* name;
    int width, height;
    bool orthographic;
    glm::vec4 rect;
};

// Runs the same round trip for several screen sizes, viewport rectangles and both projections.
class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraRoundTrip, WorldToScreenToRayComesBackToThePoint) {
    const ScreenCase& c = GetParam();
    Camera::SetScreenSize(c.width, c.height);
    Camera* camera = MakeCamera("Rig", {0, 9, -12}, {0, 0, 0});
    camera->orthographic = c.orthographic;
    camera->orthographicSize = 6.0f;
    camera->fieldOfView = 55.0f;
    camera->rect = c.rect;
    // The aspect belongs to the rectangle, not the whole screen: 1080x2400 with a rectangle of 0.8
    // by 0.5 gives 864 / 1200 = 0.72.
    EXPECT_FLOAT_EQ(camera->aspect(), (c.width * c.rect.z) / (c.height * c.rect.w));

    const std::vector<glm::vec3> points = {{0, 0, 0}, {2.5f, 0.5f, -1}, {-3, 1, 4}, {1, -2, 2}};
    const glm::mat4 viewProjection = camera->viewProjectionMatrix();
    for (const glm::vec3& p : points) {
        const glm::vec3 screen = camera->WorldToScreenPoint(p);
        const Ray ray = camera->ScreenPointToRay(screen);
        // The ray passes through the point...
        const float along = glm::dot(p - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f) << "the point lies in front of the near plane";
        EXPECT_NEAR(glm::distance(ray.GetPoint(along), p), 0.0f, 1e-3f);
        // ...the screen point with its depth maps straight back...
        EXPECT_NEAR(glm::distance(camera->ScreenToWorldPoint(screen), p), 0.0f, 1e-3f);
        // ...and the matrices a renderer uses put it at the same place.
        const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
        // The division by w matters for the perspective cases; an orthographic projection leaves w
        // at 1.
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        const glm::vec3 viewport = camera->WorldToViewportPoint(p);
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
        // The viewport's z is the distance from the camera's position along its forward axis, not
        // from the near plane and not the normalised depth.
        EXPECT_NEAR(viewport.z,
                    glm::dot(p - camera->GetTransform().position(), camera->GetTransform().forward()), 1e-4f);
    }
    // The viewport corners are the rectangle's corners on the screen.
    const glm::vec3 corner = camera->ViewportToScreenPoint({1, 1, 0});
    // For the Landscape case the corner is at (0.5 + 0.5) * 1920 = 1920 and (0.25 + 0.5) * 1080 =
    // 810.
    EXPECT_NEAR(corner.x, (c.rect.x + c.rect.z) * c.width, 1e-3f);
    EXPECT_NEAR(corner.y, (c.rect.y + c.rect.w) * c.height, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraRoundTrip,
    ::testing::Values(ScreenCase{"Phone", 540, 960, false, {0, 0, 1, 1}},
                      ScreenCase{"TallPhone", 1080, 2400, false, {0, 0, 1, 1}},
                      ScreenCase{"Landscape", 1920, 1080, false, {0.5f, 0.25f, 0.5f, 0.5f}},
                      ScreenCase{"PhoneOrthographic", 540, 960, true, {0, 0, 1, 1}},
                      ScreenCase{"TallOrthographicInset", 1080, 2400, true, {0.1f, 0.1f, 0.8f, 0.5f}}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

TEST_F(CameraTest, ProjectionIsLeftHandedWithDepthFromNearToFar) {
    Camera* camera = MakeCamera("Eye", {0, 0, 0}, {0, 0, 1});
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 50.0f;
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        const glm::mat4 vp = camera->viewProjectionMatrix();
        const glm::vec4 nearPoint = vp * glm::vec4(0, 0, 0.5f, 1);
        const glm::vec4 farPoint = vp * glm::vec4(0, 0, 50.0f, 1);
        // Clip depth runs from -1 to 1, and +Z lies in front of the camera, hence the positive z
        // of both points.
        EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
        EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-3f);
    }
    // The loop leaves the camera orthographic, so this ray is the orthographic one.
    const Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0});
    EXPECT_NEAR(glm::distance(ray.origin, glm::vec3(0, 0, 0.5f)), 0.0f, 1e-5f)
        << "rays start on the near plane";
    EXPECT_NEAR(glm::distance(ray.direction, glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* overlay = MakeCamera("Overlay", {0, 0, 0}, {0, 0, 1}, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is never the main one";
    Camera* first = MakeCamera("First", {0, 0, 0}, {0, 0, 1});
    Camera* second = MakeCamera("Second", {0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Camera::main(), first);
    // The list holds the enabled cameras whatever their tag, in the order in which they were
    // enabled.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{overlay, first, second}));
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), second) << "re-enabling puts a camera at the back of the order";
    second->GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    Object::DestroyImmediate(&first->GetSceneObject());
    // The second camera is still inactive and the overlay has the wrong tag, so no candidate is
    // left.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, RefusesAnEmptyScreenAndKeepsItsSettingsWhenCopied) {
    LogCapture log;
    Camera::SetScreenSize(0, 100);
    // The whole size is refused, not just the zero: the width stays at the 540 from SetUp.
    EXPECT_EQ(Camera::screenWidth(), 540);
    EXPECT_TRUE(log.Contains("Camera: screen size 0x100 refused; keeping 540x960"));

    Camera* camera = MakeCamera("Rig", {0, 5, -5}, {0, 0, 0});
    camera->orthographic = true;
    camera->orthographicSize = 3.5f;
    camera->rect = {0, 0, 0.5f, 1};
    camera->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1);
    const Camera* copy = Instantiate(*camera);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->orthographic);
    EXPECT_FLOAT_EQ(copy->orthographicSize, 3.5f);
    EXPECT_EQ(copy->rect, glm::vec4(0, 0, 0.5f, 1));
    EXPECT_EQ(copy->backgroundColor, Color(0.1f, 0.2f, 0.3f, 1));
    // The copied rectangle covers half the width, 540 * 0.5 = 270, and the full height.
    EXPECT_FLOAT_EQ(copy->aspect(), 270.0f / 960.0f);
}

}  // namespace
}  // namespace engine::testing
