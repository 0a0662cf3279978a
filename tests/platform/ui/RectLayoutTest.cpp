/*
 * Checks where rectangles end up, in canvas units and in screen pixels, for various screens,
 * anchors, pivots, scales and nested canvases. The canvas derives a scale factor from the screen
 * and its reference resolution; an element's rectangle is computed in canvas units from its
 * parent, and multiplying by that factor gives pixels. Tests change the layout properties and read
 * the rectangles straight afterwards, with no frame stepped in between. Rectangles start at their
 * lower-left corner and y points up.
 */
#include "platform/base/Log.h"
#include "platform/ui/LayoutFrame.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "tests/platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Compares each component on its own, so a failure tells which one is off. The tolerance absorbs
// float rounding from the chained scales.
void ExpectRectNear(const Rect& actual, const Rect& expected, const char* what) {
    constexpr float kTolerance = 0.01f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << what;
}

// Scaling position and size alike is enough to get from canvas units to pixels, because both
// spaces have their origin at the lower-left corner.
Rect Scaled(const Rect& r, float k) {
    return Rect(r.x * k, r.y * k, r.width * k, r.height * k);
}

// A screen in pixels with the canvas it should give. The canvas size is the screen divided by the
// scale: 540 / 0.5 = 1080.
struct ScreenCase {
    const char* name;
    int width, height;
    float scale;
    glm::vec2 canvasSize;
};

class RectLayoutScreens : public UiTestScene, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(RectLayoutScreens, AnchorsPlaceElementsOnTheScaledCanvas) {
    const ScreenCase& c = GetParam();
    SetScreen(c.width, c.height);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->CanvasSize().x, c.canvasSize.x, 0.01f);
    EXPECT_NEAR(canvas->CanvasSize().y, c.canvasSize.y, 0.01f);
    const float W = c.canvasSize.x, H = c.canvasSize.y;

    // A badge held 20 units inside the top-right corner.
    RectTransform& badge =
        RectTransform::EnsureOn(*Element("Badge", nullptr, {-20, -20}, {200, 100}, {1, 1}));
    // With the pivot in its own top-right corner, the offset of -20 is measured from corner to
    // corner. The badge ends at W - 20 and so starts at W - 220.
    badge.pivot = {1, 1};
    // A panel 50 units inside every edge.
    RectTransform& panel = RectTransform::EnsureOn(*world.Create("Panel", canvasObject));
    panel.SetStretch();
    // On a stretched element sizeDelta is added to the parent's size, so -100 leaves W - 100, with
    // 50 on each side thanks to the centred pivot.
    panel.sizeDelta = {-100, -100};
    // A bar along the bottom edge and a square in its middle.
    SceneObject* barObject = world.Create("Bar", canvasObject);
    RectTransform& bar = RectTransform::EnsureOn(*barObject);
    // The x anchors span the full width, so a sizeDelta of 0 means as wide as the parent. The y
    // anchors coincide, so there 200 is the actual height.
    bar.SetAnchors({0, 0}, {1, 0});
    bar.pivot = {0.5f, 0};
    bar.sizeDelta = {0, 200};
    // The bar is 200 high, so its centre is at 100 and the square starts at 100 - 50 = 50.
    RectTransform& square = RectTransform::EnsureOn(*Element("Square", barObject, {0, 0}, {100, 100}));

    const struct {
        const RectTransform* element;
        Rect canvasRect;
        const char* what;
    } expected[] = {
        {&badge, Rect(W - 220, H - 120, 200, 100), "badge"},
        {&panel, Rect(50, 50, W - 100, H - 100), "panel"},
        {&bar, Rect(0, 0, W, 200), "bar"},
        {&square, Rect(W / 2 - 50, 50, 100, 100), "square inside the bar"},
    };
    for (const auto& e : expected) {
        ExpectRectNear(e.element->CanvasRect(), e.canvasRect, e.what);
        ExpectRectNear(e.element->ScreenRect(), Scaled(e.canvasRect, c.scale), e.what);
    }
    // 30 units in from the corner is 10 past the margin and so on the badge. On the half-size
    // screen that is the pixel (525, 945), with the badge ending at (530, 950).
    EXPECT_TRUE(badge.ContainsScreenPoint(glm::vec2(c.width - 30 * c.scale, c.height - 30 * c.scale)));
    EXPECT_FALSE(badge.ContainsScreenPoint(glm::vec2(c.width - 10 * c.scale, c.height - 10 * c.scale)))
        << "the 20-unit margin is outside";
}

// In landscape, fitting the width would scale by 1.78 and fitting the height by 0.56. The blend of
// the two is 1, so the canvas takes the screen's own size instead of the reference size.
INSTANTIATE_TEST_SUITE_P(Screens, RectLayoutScreens,
                         ::testing::Values(ScreenCase{"HalfSizePortrait", 540, 960, 0.5f, {1080, 1920}},
                                           ScreenCase{"ReferencePortrait", 1080, 1920, 1.0f, {1080, 1920}},
                                           ScreenCase{"Landscape", 1920, 1080, 1.0f, {1920, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

class RectLayoutTest : public UiTestScene {};

TEST_F(RectLayoutTest, MatchWidthOrHeightBlendsBetweenFittingWidthAndHeight) {
    SetScreen(1920, 1080);
    // Halfway the result is 1, the geometric mean of 1.778 and 0.5625; a plain average would give
    // 1.17. Values outside 0 to 1 act like the nearest end.
    const struct {
        float match, scale;
    } cases[] = {{0.0f, 1920.0f / 1080.0f},
                 {1.0f, 1080.0f / 1920.0f},
                 {0.5f, 1.0f},
                 {-3.0f, 1920.0f / 1080.0f},
                 {7.0f, 1080.0f / 1920.0f}};
    for (const auto& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << "match " << c.match;
    }
    canvas->matchWidthOrHeight = 0.0f;
    EXPECT_NEAR(canvas->CanvasSize().x, 1080.0f, 0.01f) << "fitting the width keeps the reference width";
}

TEST_F(RectLayoutTest, BadReferenceResolutionWarnsOnceAndScalesByOne) {
    // Must exist before the first ScaleFactor call, as that call issues the warning.
    LogCapture capture;
    // A reference width of 0 leaves nothing to divide the screen width by.
    canvas->referenceResolution = {0, 1920};
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    // Asked a second time to show that the warning is not repeated; the scale is read often, and
    // the count below must remain 1.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(capture.Lines()[0].text.find("Canvas \"Canvas\""), std::string::npos)
        << capture.Lines()[0].text;
}

TEST_F(RectLayoutTest, TransformScaleAndMoveActAboutThePivotOnChildrenToo) {
    SceneObject* parent = Element("Parent", nullptr, {0, 0}, {200, 100});
    // The child is anchored to the middle of the parent's right edge and has its pivot on its own
    // left edge, so it sits just outside at x 540 + 100.
    RectTransform& child = RectTransform::EnsureOn(*Element("Child", parent, {0, 0}, {50, 50}, {1, 0.5f}));
    child.pivot = {0, 0.5f};
    const float cx = 540, cy = 960;
    ExpectRectNear(child.CanvasRect(), Rect(cx + 100, cy - 25, 50, 50), "child at rest");

    // Doubling the parent about its centre moves its right edge from 100 to 200 away, and the
    // child attached there doubles to 100 x 100.
    parent->GetTransform().SetLocalScale({2, 2, 1});
    ExpectRectNear(parent->GetComponent<RectTransform>()->CanvasRect(), Rect(cx - 200, cy - 100, 400, 200),
                   "parent scaled");
    ExpectRectNear(child.CanvasRect(), Rect(cx + 200, cy - 50, 100, 100), "child scaled with it");

    // The move is not multiplied by the parent's own scale: the child shifts by exactly (30, -10).
    parent->GetTransform().SetLocalPosition({30, -10, 0});
    ExpectRectNear(child.CanvasRect(), Rect(cx + 230, cy - 60, 100, 100), "child moved with it");
}

TEST_F(RectLayoutTest, SetScreenPositionPutsThePivotOnTheScreenPoint) {
    SetScreen(540, 960);
    SceneObject* parent = Element("Parent", nullptr, {100, 50}, {300, 300}, {0, 0});
    parent->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    RectTransform& marker =
        RectTransform::EnsureOn(*Element("Marker", parent, {10, 10}, {40, 40}, {0.2f, 0.8f}));
    marker.GetTransform().SetLocalScale({2, 2, 1});

    // To reach this pixel the call has to undo the screen scale of 0.5, the parent's scale of 1.5
    // and the anchor at (0.2, 0.8). The marker's own scale works about its pivot and does not
    // shift the point.
    marker.SetScreenPosition({123, 456});
    EXPECT_NEAR(marker.ScreenPosition().x, 123.0f, 0.01f);
    EXPECT_NEAR(marker.ScreenPosition().y, 456.0f, 0.01f);
    // 40 units, scaled 1.5 by the parent and 2 by itself, at half a pixel per unit.
    ExpectRectNear(marker.ScreenRect(), Rect(123 - 30, 456 - 30, 60, 60), "marker around the point");
}

TEST_F(RectLayoutTest, NestedCanvasKeepsItsParentsLayout) {
    SceneObject* popup = Element("Popup", nullptr, {100, 0}, {300, 200});
    SceneObject* inner = world.Create("Inner", popup);
    // The inner canvas has its own sorting order, but for layout it is an ordinary child: it fills
    // the popup, and its root remains the outer canvas.
    inner->AddComponent<Canvas>()->sortingOrder = 5;
    RectTransform::EnsureOn(*inner).SetStretch();
    EXPECT_EQ(inner->GetComponent<RectTransform>()->CanvasRect(),
              popup->GetComponent<RectTransform>()->CanvasRect());
    EXPECT_EQ(inner->GetComponent<Canvas>()->rootCanvas(), canvas);
}

TEST_F(RectLayoutTest, OffsetsMoveOneCornerOnly) {
    RectTransform& rt = RectTransform::EnsureOn(*Element("Box", nullptr, {0, 0}, {100, 100}));
    // An off-centre pivot makes the test stricter. Growing 10 to the left with the right edge
    // fixed has to move the pivot point by -7.5, not by half the growth.
    rt.pivot = {0.25f, 0.75f};
    const Rect before = rt.CanvasRect();
    rt.SetOffsetMin(rt.offsetMin() - glm::vec2(10, 20));
    ExpectRectNear(rt.CanvasRect(), Rect(before.x - 10, before.y - 20, 110, 120), "lower-left moved");
    rt.SetOffsetMax(rt.offsetMax() + glm::vec2(5, 5));
    ExpectRectNear(rt.CanvasRect(), Rect(before.x - 10, before.y - 20, 115, 125), "upper-right moved");
}

}  // namespace
}  // namespace engine::testing
