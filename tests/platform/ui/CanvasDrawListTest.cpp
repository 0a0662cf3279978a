/*
 * Checks how a UI scene turns into an ordered list of draw commands. A test places objects with
 * the scene helpers, has the fixture's list rebuilt by Build, either directly or through
 * DrawnNames and Only, and then reads the commands. Commands carry geometry and colour themselves,
 * while sprite names, text and styled runs are looked up through the same list with NameOf, TextOf
 * and RunsOf. After a change to the scene the list is built again before its commands are read.
 */
#include "platform/ui/CanvasDrawList.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

class CanvasDrawListTest : public UiTestScene {
protected:
    // Half of the 1080 x 1920 canvas in each direction, so one canvas unit is half a pixel. The
    // expected pixel numbers in these tests depend on it: 200 units come out as 100 pixels.
    CanvasDrawListTest() { SetScreen(540, 960); }

    /// Object names in command order.
    std::vector<std::string> DrawnNames() {
        list.Build();
        std::vector<std::string> names;
        for (const CanvasDrawCommand& c : list.Commands()) names.push_back(NameOfObject(c.objectId));
        return names;
    }
    // Searches the loaded scenes from each root downwards, because a command holds only the
    // object's id. An id that matches no object gives an empty name, which then shows up in the
    // compared list.
    std::string NameOfObject(int id) {
        std::string found;
        for (Scene* scene : world.app().Scenes().LoadedScenes())
            for (SceneObject* root : scene->GetRootObjects())
                root->VisitPreOrder([&](SceneObject& o) {
                    if (o.GetInstanceID() == id) found = o.Name();
                });
        return found;
    }
    // Rebuilds before reading, so it reflects the scene as it is now. A wrong count is reported
    // without stopping, and at(0) then throws on an empty list instead of reading past its end.
    // The reference points into the list's commands, so finish with it before the next build.
    const CanvasDrawCommand& Only() {
        list.Build();
        EXPECT_EQ(list.Commands().size(), 1u);
        return list.Commands().at(0);
    }

    CanvasDrawList list;
};

TEST_F(CanvasDrawListTest, CanvasesDrawInSortingOrderParentsBeforeChildrenSiblingsInOrder) {
    AddImage("Panel", nullptr, {0, 0}, {500, 500});
    SceneObject* a = &AddImage("A", nullptr, {0, 0}, {100, 100})->GetSceneObject();
    AddImage("A1", a, {0, 0}, {50, 50});
    AddImage("A2", a, {0, 0}, {50, 50});
    AddImage("B", nullptr, {0, 0}, {100, 100});
    SceneObject* top = world.Create("Top");
    // Top and Bottom are canvases of their own, and their orders of 1 and -1 put them on either
    // side of the scene's main canvas. Bottom is created after Top and still has to draw first, so
    // creation order cannot pass for sorting order.
    top->AddComponent<Canvas>()->sortingOrder = 1;
    AddImage("OnTop", top, {0, 0}, {100, 100});
    SceneObject* bottom = world.Create("Bottom");
    bottom->AddComponent<Canvas>()->sortingOrder = -1;
    AddImage("Below", bottom, {0, 0}, {100, 100});
    SceneObject* hidden = &AddImage("Hidden", nullptr, {0, 0}, {100, 100})->GetSceneObject();
    AddImage("UnderHidden", hidden, {0, 0}, {10, 10});
    // Three ways to drop out of the list follow: an inactive object, which takes its child
    // UnderHidden with it, a colour with zero alpha, and a switched-off image component.
    hidden->SetActive(false);
    AddImage("Faded", nullptr, {0, 0}, {100, 100})->color.a = 0.0f;
    AddImage("Switched", nullptr, {0, 0}, {100, 100})->SetEnabled(false);

    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Below", "Panel", "A", "A1", "A2", "B", "OnTop"}));
    EXPECT_EQ(list.ScreenSize(), glm::vec2(540, 960));
}

TEST_F(CanvasDrawListTest, ImageCommandsCarryScreenRectSpriteTintAndCorners) {
    Button* button = AddButton("Buy", {100, 0}, {200, 80});
    Image* image = button->image();
    ASSERT_NE(image, nullptr);
    image->sprite = "button_green";
    image->cornerRadius = 20;
    image->color = Color(1, 0.5f, 1, 1);
    // The scale is applied about the button's centre, so the rectangle grows equally on both sides
    // and its middle stays at x 320.
    button->GetTransform().SetLocalScale({1.5f, 1.5f, 1});

    const CanvasDrawCommand& c = Only();
    EXPECT_EQ(c.kind, CanvasDrawKind::Image);
    EXPECT_EQ(list.NameOf(c), "button_green");
    // 200 x 80 units at 0.5 px per unit, scaled 1.5 about the centre (270 + 50, 480).
    EXPECT_EQ(c.rect, Rect(320 - 75, 480 - 30, 150, 60));
    // The radius goes through the same scaling as the rectangle: 20 units x 0.5 pixels x 1.5 = 15.
    EXPECT_FLOAT_EQ(c.cornerRadius, 15.0f);
    EXPECT_EQ(c.color, Color(1, 0.5f, 1, 1)) << "normal tint is white";

    button->SetInteractable(false);
    // The tint multiplies the image's own colour channel by channel: green is 0.5 x 0.78 = 0.39,
    // and alpha is 1 x 0.5.
    EXPECT_EQ(Only().color, Color(0.78f, 0.39f, 0.78f, 0.5f)) << "disabled tint";
    button->transition = Selectable::Transition::SpriteSwap;
    button->disabledSprite = "button_grey";
    // Enabling and disabling again makes the button enter its disabled state anew, now under the
    // sprite swap.
    button->SetInteractable(true);
    button->SetInteractable(false);
    EXPECT_EQ(list.NameOf(Only()), "button_grey");
    EXPECT_EQ(Only().color, Color(1, 0.5f, 1, 1)) << "sprite swap does not tint";
    // The swap must leave the image's own sprite intact, or the green one could not come back
    // here.
    button->SetInteractable(true);
    EXPECT_EQ(list.NameOf(Only()), "button_green");
}

// One fill setup with its expected result: visible is the drawn slice in pixels, uv the matching
// part of the sprite as fractions from 0 to 1.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    Rect visible;
    Rect uv;
};

class ImageFills : public CanvasDrawListTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFills, LinearFillsShowTheSliceFromTheirOrigin) {
    // 400 x 200 units at (0, 0)-anchored: 200 x 100 pixels at the lower-left corner.
    Image* bar = AddImage("Bar", nullptr, {0, 0}, {400, 200});
    RectTransform& rt = *bar->GetComponent<RectTransform>();
    // Anchor and pivot both go to the lower-left corner, so the bar starts at pixel (0, 0) and the
    // slices in the table need no offset.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.pivot = {0, 0};
    bar->type = Image::Type::Filled;
    bar->fillMethod = GetParam().method;
    bar->fillOrigin = GetParam().origin;
    bar->SetFillAmount(0.25f);

    const CanvasDrawCommand& c = Only();
    EXPECT_TRUE(c.filled);
    EXPECT_EQ(c.fillMethod, GetParam().method);
    EXPECT_FLOAT_EQ(c.fillAmount, 0.25f);
    // The full rectangle stays in the command beside the slice, so a consumer can still tell how
    // large the unfilled bar is.
    EXPECT_EQ(c.rect, Rect(0, 0, 200, 100));
    EXPECT_EQ(c.visibleRect, GetParam().visible);
    EXPECT_EQ(c.uv, GetParam().uv);
}

// A quarter of 200 pixels is 50 and a quarter of 100 is 25. Origin 1 starts from the far side, so
// the slice begins at 200 - 50 = 150 with uv 0.75, or at 100 - 25 = 75 for the vertical bar. The
// radial case keeps the whole rectangle and uv, because a sector is not a smaller rectangle;
// method and amount travel in the command instead.
INSTANTIATE_TEST_SUITE_P(Fills, ImageFills,
                         ::testing::Values(FillCase{"FromLeft", Image::FillMethod::Horizontal, 0,
                                                    Rect(0, 0, 50, 100), Rect(0, 0, 0.25f, 1)},
                                           FillCase{"FromRight", Image::FillMethod::Horizontal, 1,
                                                    Rect(150, 0, 50, 100), Rect(0.75f, 0, 0.25f, 1)},
                                           FillCase{"FromBottom", Image::FillMethod::Vertical, 0,
                                                    Rect(0, 0, 200, 25), Rect(0, 0, 1, 0.25f)},
                                           FillCase{"FromTop", Image::FillMethod::Vertical, 1,
                                                    Rect(0, 75, 200, 25), Rect(0, 0.75f, 1, 0.25f)},
                                           FillCase{"RadialLeftToTheBackend", Image::FillMethod::Radial360, 2,
                                                    Rect(0, 0, 200, 100), Rect(0, 0, 1, 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasDrawListTest, FillAmountStaysInRangeAndAnEmptyFillDrawsNothing) {
    Image* ring = AddImage("Ring", nullptr, {0, 0}, {100, 100});
    ring->type = Image::Type::Filled;
    ring->SetFillAmount(3.0f);
    EXPECT_FLOAT_EQ(ring->fillAmount(), 1.0f);
    ring->SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(ring->fillAmount(), 0.0f);
    list.Build();
    EXPECT_TRUE(list.Commands().empty());
    // The amount is still 0 here, so the one command that comes back shows that only the Filled
    // type looks at it.
    ring->type = Image::Type::Simple;
    EXPECT_FALSE(Only().filled) << "a simple image ignores its fill";
}

TEST_F(CanvasDrawListTest, TextCommandsCarryRunsInPixels) {
    auto* label = AddImage("Holder", nullptr, {0, 0}, {600, 100})->GetSceneObject().AddComponent<Text>();
    // The holder's image is switched off so that the label's text is the only command, as Only
    // requires.
    label->GetSceneObject().GetComponent<Image>()->SetEnabled(false);
    label->SetText("Cost <b><color=#FF0000>$50</color></b>");
    label->fontSize = 40;
    label->alignment = TextAnchor::MiddleRight;
    label->color = Color(1, 1, 1, 0.5f);

    const CanvasDrawCommand& c = Only();
    EXPECT_EQ(c.kind, CanvasDrawKind::Text);
    EXPECT_FLOAT_EQ(c.fontSize, 20.0f) << "40 units at half a pixel per unit";
    EXPECT_EQ(c.alignment, TextAnchor::MiddleRight);
    const auto runs = list.RunsOf(c);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(list.TextOf(runs[0]), "Cost ");
    EXPECT_EQ(runs[0].color, Color(1, 1, 1, 0.5f));
    EXPECT_FALSE(runs[0].bold);
    EXPECT_EQ(list.TextOf(runs[1]), "$50");
    // Colour comes from the tag and alpha from the label: red with alpha 1 x 0.5.
    EXPECT_EQ(runs[1].color, Color(1, 0, 0, 0.5f)) << "the label's alpha fades tagged text too";
    EXPECT_TRUE(runs[1].bold);
    EXPECT_FLOAT_EQ(runs[1].fontSize, 20.0f);

    label->SetText("");
    list.Build();
    EXPECT_TRUE(list.Commands().empty());
}

TEST_F(CanvasDrawListTest, RawImagesCarryTheirTextureAndUvRect) {
    auto* picture = Element("Coin", nullptr, {0, 0}, {100, 100})->AddComponent<RawImage>();
    picture->texture = "coin_icon";
    // The right half of the texture: it starts at u 0.5 and is 0.5 wide, at full height.
    picture->uvRect = Rect(0.5f, 0, 0.5f, 1);
    const CanvasDrawCommand& c = Only();
    EXPECT_EQ(c.kind, CanvasDrawKind::RawImage);
    EXPECT_EQ(list.NameOf(c), "coin_icon");
    EXPECT_EQ(c.uv, Rect(0.5f, 0, 0.5f, 1));
}

}  // namespace
}  // namespace engine::testing
