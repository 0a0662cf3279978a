/*
 * Writes a HUD to a temporary folder as JSON, loads it as a template, instantiates it twice and
 * checks the controls, references and event binding of each copy. The fixture registers the one
 * test type the JSON names and points the asset root at the folder before the test loads anything.
 * Both copies exist before the first is examined, so a reference or click that landed in the wrong
 * copy shows up as a wrong pointer or count.
 */
#include "platform/base/Log.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Instantiate.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "tests/platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Receives the HUD's onClick binding. Its public count is how the test sees that the call arrived.
class UiClickCounter : public Behaviour {
    RS_OBJECT(UiClickCounter, Behaviour)
public:
    int clicks = 0;
    void Bump() { ++clicks; }
};
RS_DEFINE(UiClickCounter, "engine.testing") {
    // The string must match the "method" entry of the onClick binding in kHud, which names the
    // method by text.
    type.Method("Bump", &UiClickCounter::Bump);
}

// A small HUD as content writes it: every control type with its fields and references.
const char* kHud = R"({"type": "ObjectTemplate", "objects": [
  {"id": 1, "name": "HUD", "components": [{"type": "Canvas", "fields": {"sortingOrder": 3, "matchWidthOrHeight": 1}}]},
  {"id": 2, "name": "Upgrade", "parent": 1, "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                          "anchoredPosition": [-10, 10], "sizeDelta": [300, 120]}},
     {"type": "Image", "id": 3, "fields": {"sprite": "btn", "type": "Filled", "fillMethod": "Horizontal",
                                          "fillAmount": 0.5, "cornerRadius": 12, "color": "#FF8000"}},
     {"type": "Button", "fields": {"interactable": false, "transition": "SpriteSwap", "disabledSprite": "btn_off",
                                   "targetGraphic": {"ref": 3}, "onClick": [{"target": {"ref": 16}, "method": "Bump"}]}}]},
  {"id": 5, "name": "Price", "parent": 2, "components": [
     {"type": "Text", "fields": {"text": "<b>$100</b>", "alignment": "MiddleCenter", "fontSize": 48, "raycastTarget": false}}]},
  {"id": 6, "name": "Receiver", "parent": 1, "components": [{"type": "UiClickCounter", "id": 16}]},
  {"id": 7, "name": "Levels", "parent": 1, "components": [
     {"type": "Dropdown", "fields": {"options": [{"text": "Level #1"}, {"text": "Level #2", "image": "star"}],
                                     "value": 1, "captionText": {"ref": 8}}}]},
  {"id": 8, "name": "Caption", "parent": 7, "components": [{"type": "Text"}]},
  {"id": 9, "name": "Volume", "parent": 1, "components": [
     {"type": "Slider", "fields": {"minValue": 0, "maxValue": 4, "wholeNumbers": true, "value": 3,
                                   "direction": "BottomToTop", "fillRect": {"ref": 10}}}]},
  {"id": 10, "name": "Fill", "parent": 9, "components": [{"type": "RectTransform"}, {"type": "Image"}]}
]})";

class UiContentTest : public UiTestScene {
protected:
    void SetUp() override {
        UiClickCounter::StaticType();  // named by the HUD, registered as a library's RegisterTypes() would
        // The database is reached through static calls and outlives any one fixture, so it is
        // emptied before the root moves to this test's folder.
        AssetDatabase::Clear();
        AssetDatabase::SetRoot(folder.str());
        // Has to be on disk before the test body runs. The load path "Templates/Hud" leaves out
        // both the root and the .json ending.
        folder.Write("Templates/Hud.json", kHud);
    }
    void TearDown() override { AssetDatabase::Clear(); }
    TempFolder folder;
};

TEST_F(UiContentTest, ContentCreatesTheControlsAndCopiesPointInsideEachCopy) {
    // Listens from before the load, so that a null template fails with whatever was logged on the
    // way.
    LogCapture log;
    auto* tpl = AssetDatabase::Load<ObjectTemplate>("Templates/Hud");
    ASSERT_NE(tpl, nullptr) << ::testing::PrintToString(log.Texts());
    SceneObject* first = Instantiate(*tpl);
    SceneObject* second = Instantiate(*tpl);
    for (SceneObject* hud : {first, second}) {
        SCOPED_TRACE(hud == first ? "first copy" : "second copy");
        ASSERT_NE(hud->GetComponent<Canvas>(), nullptr);
        EXPECT_EQ(hud->GetComponent<Canvas>()->sortingOrder, 3);
        SceneObject* upgrade = &hud->GetTransform().Find("Upgrade")->GetSceneObject();
        auto* button = upgrade->GetComponent<Button>();
        auto* image = upgrade->GetComponent<Image>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->targetGraphic.Get(), image) << "the reference follows the copy";
        EXPECT_FALSE(button->interactable());
        // No frame is stepped after Instantiate, so the disabled state must already show. It takes
        // three fields together: interactable false, SpriteSwap and disabledSprite.
        EXPECT_EQ(image->activeSprite(), "btn_off");
        EXPECT_EQ(image->type, Image::Type::Filled);
        EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
        EXPECT_EQ(image->color, Color::Hex(0xFF8000));
        // Anchor and pivot are both the bottom right corner: the right edge lies at 1080 - 10 =
        // 1070, the left at 1070 - 300 = 770 and the bottom at 10.
        EXPECT_EQ(upgrade->GetComponent<RectTransform>()->CanvasRect(), Rect(1080 - 310, 10, 300, 120));
        auto* price = hud->GetTransform().Find("Upgrade/Price")->GetSceneObject().GetComponent<Text>();
        EXPECT_EQ(price->PlainText(), "$100");
        EXPECT_EQ(price->alignment, TextAnchor::MiddleCenter);
        EXPECT_NE(price->GetComponent<RectTransform>(), nullptr) << "a graphic brings its own layout";

        auto* dropdown = hud->GetTransform().Find("Levels")->GetSceneObject().GetComponent<Dropdown>();
        ASSERT_EQ(dropdown->options.size(), 2u);
        EXPECT_EQ(dropdown->options[1].image, "star");
        // Caption has no text of its own in the JSON. The dropdown's value of 1, counted from
        // zero, picks the second option for it.
        EXPECT_EQ(dropdown->captionText->text(), "Level #2");
        EXPECT_EQ(&dropdown->captionText->GetSceneObject(),
                  &hud->GetTransform().Find("Levels/Caption")->GetSceneObject());

        auto* slider = hud->GetTransform().Find("Volume")->GetSceneObject().GetComponent<Slider>();
        EXPECT_FLOAT_EQ(slider->value(), 3.0f);
        // A value of 3 between 0 and 4 fills 3 / 4 = 0.75, and BottomToTop puts that on the y
        // anchor.
        EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.y, 0.75f);
        EXPECT_EQ(&slider->fillRect->GetSceneObject(),
                  &hud->GetTransform().Find("Volume/Fill")->GetSceneObject());

        // The template leaves the button disabled, and Click refuses a disabled control.
        button->SetInteractable(true);
        EXPECT_TRUE(dispatcher->Click(*upgrade));
        // Each copy has its own counter starting at 0, so a click that went to the other copy
        // would leave this one a count short.
        EXPECT_EQ(
            hud->GetTransform().Find("Receiver")->GetSceneObject().GetComponent<UiClickCounter>()->clicks, 1)
            << "the bound response reached this copy's receiver";
    }
}

}  // namespace
}  // namespace engine::testing
