/*
 * Drives sliders, input fields, drop-downs and toggles with simulated touches and keys, and checks
 * both their state and the callbacks they raise. The Make helpers build a control with its child
 * objects and attach listeners that append to the fixture's vectors, so a test can compare the
 * exact sequence of notifications. Input is queued first and takes effect when the world is
 * stepped, so checks come after a step or after a helper that steps. Coordinates are screen pixels
 * with y pointing up and the screen's centre at (540, 960).
 */
#include "platform/input/KeyCode.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

class ControlsTest : public UiTestScene {
protected:
    // A point outside the input field, used to take the selection away from it. The field covers x
    // 240 to 840 and y 1210 to 1310.
    const glm::vec2 kEmptyField{100, 100};

    /// An 800 x 60 slider in the middle of the screen (its track runs from x 140 to 940),
    /// with a fill and a handle; records every value it reports.
    Slider* MakeSlider() {
        SceneObject* object = Element("Slider", nullptr, {0, 0}, {800, 60});
        object->AddComponent<Image>();
        auto* slider = object->AddComponent<Slider>();
        SceneObject* fillArea = world.Create("Fill Area", object);
        // The area spans the whole slider, so an anchor fraction on the fill is directly a
        // fraction of the track.
        RectTransform::EnsureOn(*fillArea).SetStretch();
        SceneObject* fill = world.Create("Fill", fillArea);
        fill->AddComponent<Image>();
        fill->GetComponent<RectTransform>()->SetStretch();
        SceneObject* handleArea = world.Create("Handle Slide Area", object);
        RectTransform::EnsureOn(*handleArea).SetStretch();
        SceneObject* handle = world.Create("Handle", handleArea);
        handle->AddComponent<Image>();
        RectTransform& handleRect = *handle->GetComponent<RectTransform>();
        // Both x anchors are equal, so the handle has a fixed width of 40, while the y anchors
        // stretch it over the full height. The slider places it by moving the x anchors, which is
        // why tests read anchorMin.x.
        handleRect.SetAnchors({0, 0}, {0, 1});
        handleRect.sizeDelta = {40, 0};
        slider->fillRect = fill->GetComponent<RectTransform>();
        slider->handleRect = &handleRect;
        // Attached after the setup above, so the vector holds only what is reported from here on.
        slider->onValueChanged.AddListener([this](const float& v) { reported.push_back(v); });
        return slider;
    }
    // Converts a fraction of the track to a screen point: 0.25 gives x = 140 + 200 = 340. The left
    // end is 540 - 400 = 140.
    glm::vec2 AlongTrack(float t) const { return {140 + 800 * t, 960}; }

    /// A 600 x 100 field whose label and placeholder are child texts.
    InputField* MakeInputField(InputField::ContentType type, int limit) {
        // The field's centre lies 300 above the middle of the screen, at y 1260.
        SceneObject* object = Element("Field", nullptr, {0, 300}, {600, 100});
        object->AddComponent<Image>();
        auto* field = object->AddComponent<InputField>();
        field->contentType = type;
        field->characterLimit = limit;
        auto* label = world.Create("Text", object)->AddComponent<Text>();
        label->GetComponent<RectTransform>()->SetStretch();
        auto* hint = world.Create("Placeholder", object)->AddComponent<Text>();
        hint->GetComponent<RectTransform>()->SetStretch();
        hint->SetText("Enter...");
        field->textComponent = label;
        field->placeholder = hint;
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { endEdits.push_back(t); });
        return field;
    }
    // Queues the whole text for the next frame and runs that frame, so the field has handled it on
    // return. Whether anything is typed depends on the selection, which the caller sets up with a
    // tap.
    void Type(const std::string& text) {
        world.input().TypeText(world.NextFrame(), text);
        world.Step();
    }
    // Runs two frames after queuing the key, so that its effect can be checked straight after the
    // call.
    void Press(KeyCode key) {
        world.input().KeyPress(world.NextFrame(), key);
        world.Step(2);
    }

    /// A drop-down in the upper half with three options; its list hangs below it.
    Dropdown* MakeDropdown() {
        SceneObject* object = Element("Levels", nullptr, {0, 400}, {600, 100});
        object->AddComponent<Image>();
        auto* dropdown = object->AddComponent<Dropdown>();
        auto* caption = world.Create("Label", object)->AddComponent<Text>();
        caption->GetComponent<RectTransform>()->SetStretch();
        dropdown->captionText = caption;
        dropdown->AddOptions(std::vector<std::string>{"Level #1", "Level #2", "Level #3"});
        dropdown->onValueChanged.AddListener([this](const int& v) { picks.push_back(v); });
        return dropdown;
    }
    // Usable only while the list is open, since the items are children of the list object and go
    // away with it. An index out of range makes at throw; a negative one becomes a huge number in
    // the cast and throws as well.
    glm::vec2 ItemCentre(const Dropdown& dropdown, int index) const {
        const auto& items = dropdown.listObject()->children();
        return CentreOf(*items.at(static_cast<std::size_t>(index)));
    }

    std::vector<float> reported;
    std::vector<std::string> changes, endEdits;
    std::vector<int> picks;
};

TEST_F(ControlsTest, DraggingASliderFollowsTheFingerAndMovesFillAndHandle) {
    Slider* slider = MakeSlider();
    QueueDown(AlongTrack(0.25f));
    QueueMove(AlongTrack(0.5f), 1);
    QueueMove(AlongTrack(0.75f), 2);
    // The finger is at (2000 - 140) / 800 = 2.325 of the track, which the slider limits to 1.
    QueueMove({2000, 960}, 3);  // past the end
    QueueUp({2000, 960}, 4);
    // A single frame handles only the press, so the value can be checked before the moves arrive.
    world.Step(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f) << "a press jumps to the finger";
    world.Step(5);
    // One report for the press and one for each move. The release happens at the same point as the
    // last move and adds none.
    EXPECT_EQ(reported, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 1.0f);

    // Leaving out the notification must not leave out the visuals: the fill still follows.
    slider->SetValueWithoutNotify(0.4f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.4f);
    slider->SetValueWithoutNotify(7.0f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "limited to the range";
    EXPECT_EQ(reported.size(), 4u) << "no notification without notify";
}

TEST_F(ControlsTest, WholeNumberSliderReportsOnlyChangedRoundedValues) {
    Slider* slider = MakeSlider();
    slider->SetMaxValue(10.0f);
    slider->wholeNumbers = true;
    // Drops anything reported while the range was being set up, so that the comparison covers the
    // drag alone.
    reported.clear();
    // On a range up to 10 the finger gives 2.6, 3.1 and 5. Rounded, these are 3, 3 and 5, and the
    // repeated 3 is not reported.
    QueueDown(AlongTrack(0.26f));
    QueueMove(AlongTrack(0.31f), 1);
    QueueMove(AlongTrack(0.5f), 2);
    QueueUp(AlongTrack(0.5f), 3);
    world.Step(5);
    EXPECT_EQ(reported, (std::vector<float>{3.0f, 5.0f})) << "3.1 rounds to the 3 it already had";
    slider->SetValue(7.6f);
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
    // The fraction is taken from the rounded value, 8 / 10, and not from the 7.6 that was passed
    // in.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.8f);
}

TEST_F(ControlsTest, ReversedAndDisabledSliders) {
    Slider* slider = MakeSlider();
    slider->direction = Slider::Direction::RightToLeft;
    // A quarter from the left is three quarters from the right, where this slider starts. The fill
    // therefore spans the anchors 0.25 to 1.
    TapAt(AlongTrack(0.25f));
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMin.x, 0.25f) << "filled from the right";
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);

    slider->SetInteractable(false);
    // Were the tap accepted, the value would become 0.1.
    TapAt(AlongTrack(0.9f));
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
}

// What is typed into a field and what should remain: text is the stored value, shown is what the
// label displays, which differs when the type masks it. A limit of 0 means no limit.
struct TypingCase {
    const char* name;
    InputField::ContentType type;
    int limit;
    const char* typed;
    const char* text;
    const char* shown;
};

class InputFieldTyping : public ControlsTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(InputFieldTyping, KeepsWhatTheContentTypeAllowsUpToTheLimit) {
    const TypingCase& c = GetParam();
    InputField* field = MakeInputField(c.type, c.limit);
    Tap(field->GetSceneObject());
    // Without focus the typed text would be ignored and the checks below would fail for a
    // misleading reason, so the test stops here.
    ASSERT_TRUE(field->isFocused());
    Type(c.typed);
    EXPECT_EQ(field->text(), c.text);
    EXPECT_EQ(field->textComponent->text(), c.shown);
    EXPECT_FALSE(field->placeholder->enabled());
}

// The accented letter takes two bytes in UTF-8, so a limit of 3 keeps three characters in four
// bytes. Characters that do not fit the type are skipped and typing goes on after them: "-12-3a"
// loses its second minus and the letter, "-1.5.2,7" its second point and the comma. The Pin case
// ends with three digits, one below its limit. The literal after \x1b is split because the c would
// otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    ContentTypes, InputFieldTyping,
    ::testing::Values(TypingCase{"StandardCountsCharactersNotBytes", InputField::ContentType::Standard, 3,
                                 "h\xC3\xA9llo", "h\xC3\xA9l", "h\xC3\xA9l"},
                      TypingCase{"StandardDropsControlCharacters", InputField::ContentType::Standard, 0,
                                 "a\tb\x1b"
                                 "c",
                                 "abc", "abc"},
                      TypingCase{"IntegerTakesOneLeadingMinus", InputField::ContentType::IntegerNumber, 0,
                                 "-12-3a", "-123", "-123"},
                      TypingCase{"IntegerStopsAtTheLimit", InputField::ContentType::IntegerNumber, 4,
                                 "1234567", "1234", "1234"},
                      TypingCase{"DecimalTakesOneSeparator", InputField::ContentType::DecimalNumber, 0,
                                 "-1.5.2,7", "-1.527", "-1.527"},
                      TypingCase{"PinTakesDigitsAndMasksThem", InputField::ContentType::Pin, 4, "4a2-b7",
                                 "427", "***"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, InputFieldEditsWhileSelectedAndReportsEachChangeAndTheEnd) {
    InputField* field = MakeInputField(InputField::ContentType::Pin, 4);
    Type("12");
    EXPECT_EQ(field->text(), "") << "typing goes nowhere before the field is selected";

    Tap(field->GetSceneObject());
    EXPECT_EQ(dispatcher->currentSelectedGameObject(), &field->GetSceneObject());
    // The text goes 123, then 12 after the backspace, then 1298. The final 5 finds the field full
    // and is refused.
    Type("123");
    Press(KeyCode::Backspace);
    Type("98");
    Type("5");
    EXPECT_EQ(field->text(), "1298") << "four is the limit";
    EXPECT_EQ(field->textComponent->text(), "****");
}

TEST_F(ControlsTest, InputFieldEndsItsEditOnReturnOrWhenTheSelectionMoves) {
    InputField* field = MakeInputField(InputField::ContentType::Pin, 3);
    Tap(field->GetSceneObject());
    Type("1234");
    // Text that arrives in one frame is still reported character by character. The 4 exceeds the
    // limit of 3, changes nothing and is not reported.
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "12", "123"}));
    EXPECT_EQ(field->textComponent->text(), "***");
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(field->textComponent->text(), "**");
    Press(KeyCode::Return);
    EXPECT_EQ(endEdits, std::vector<std::string>{"12"});
    EXPECT_FALSE(field->isFocused());
    Type("5");
    EXPECT_EQ(field->text(), "12") << "the edit has ended";

    // Selecting the field again continues with the kept text "12", so two backspaces empty it and
    // the third has nothing to remove.
    Tap(field->GetSceneObject());
    Press(KeyCode::Backspace);
    Press(KeyCode::Backspace);
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "");
    // The placeholder returns as soon as the text is empty, while the field is still selected.
    EXPECT_TRUE(field->placeholder->enabled());
    // Tapping empty space moves the selection away, which ends the edit and reports the final text
    // even though it is empty.
    TapAt(kEmptyField);
    EXPECT_EQ(endEdits, (std::vector<std::string>{"12", ""}));
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "12", "123", "12", "1", ""}))
        << "the backspace on an empty text changed nothing";
}

TEST_F(ControlsTest, PickingFromADropdownListChangesTheValueAndCallsBackOnce) {
    Dropdown* dropdown = MakeDropdown();
    int beneathClicks = 0;
    // Where the list's last item will hang, and elsewhere.
    AddButton("Beneath", {0, 150}, {600, 100}, &beneathClicks);
    int otherClicks = 0;
    Button* other = AddButton("Other", {0, -600}, {200, 200}, &otherClicks);
    EXPECT_EQ(dropdown->captionText->text(), "Level #1");

    Tap(dropdown->GetSceneObject());
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_EQ(dropdown->listObject()->children().size(), 3u);
    // Taken while the list is open, because the items no longer exist after the pick.
    const glm::vec2 third = ItemCentre(*dropdown, 2);
    // The button's centre is at y 960 + 150 = 1110 and it is 100 high, so its lower edge is at
    // 1060. Without this overlap the later check for zero clicks would prove nothing.
    EXPECT_TRUE(CentreOf(*SceneObject::Find("Beneath")).y - 50 < third.y) << "the item lies over the button";

    TapAt(third);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(picks, std::vector<int>{2});
    EXPECT_EQ(dropdown->captionText->text(), "Level #3");
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(beneathClicks, 0) << "the list took the touch";
    EXPECT_EQ(SceneObject::Find("Dropdown List"), nullptr) << "the list is gone";

    // A touch outside an open list only closes it.
    Tap(dropdown->GetSceneObject());
    ASSERT_TRUE(dropdown->IsExpanded());
    // The touch lands on a live button, yet the open list uses it up to close itself. The button
    // gets no click and the value stays.
    Tap(other->GetSceneObject());
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(picks, std::vector<int>{2});

    // Picking the option already chosen reports nothing; another one reports once.
    Tap(dropdown->GetSceneObject());
    TapAt(ItemCentre(*dropdown, 2));
    Tap(dropdown->GetSceneObject());
    TapAt(ItemCentre(*dropdown, 0));
    EXPECT_EQ(picks, (std::vector<int>{2, 0}));
    EXPECT_EQ(dropdown->captionText->text(), "Level #1");
}

TEST_F(ControlsTest, AnOpenListGoesWithItsDropdown) {
    Dropdown* dropdown = MakeDropdown();
    Tap(dropdown->GetSceneObject());
    ASSERT_TRUE(dropdown->IsExpanded());
    // Deactivating closes the list at once as far as IsExpanded goes; the list and blocker objects
    // are looked for after one more frame.
    dropdown->GetSceneObject().SetActive(false);
    EXPECT_FALSE(dropdown->IsExpanded());
    world.Step();
    EXPECT_EQ(SceneObject::Find("Dropdown List"), nullptr);
    EXPECT_EQ(SceneObject::Find("Dropdown Blocker"), nullptr);

    dropdown->GetSceneObject().SetActive(true);
    Tap(dropdown->GetSceneObject());
    ASSERT_TRUE(dropdown->IsExpanded());
    Object::Destroy(canvasObject);  // the whole screen goes while the list is open
    world.Step();
    EXPECT_EQ(SceneObject::Find("Dropdown Blocker"), nullptr);
    // A tap in the middle of the now empty screen must reach nothing left over from the list, so
    // no pick may be recorded.
    TapAt({540, 960});
    EXPECT_TRUE(picks.empty());
}

TEST_F(ControlsTest, DropdownOptionsCanBeReplacedAndTheValueStaysInRange) {
    Dropdown* dropdown = MakeDropdown();
    // An index past the end is limited to the last option, 2, and counts as a change.
    dropdown->SetValue(99);
    EXPECT_EQ(dropdown->value(), 2);
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(dropdown->captionText->text(), "");
    Tap(dropdown->GetSceneObject());
    EXPECT_FALSE(dropdown->IsExpanded()) << "nothing to list";
    dropdown->AddOptions(std::vector<std::string>{"Ring", "Cube"});
    EXPECT_EQ(dropdown->captionText->text(), "Ring");
    // Only the SetValue call was reported. Clearing reset the value to 0 and adding options
    // changed the caption, both without a callback.
    EXPECT_EQ(picks, std::vector<int>{2});
}

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsMark) {
    SceneObject* object = Element("Sound", nullptr, {0, 0}, {100, 100});
    object->AddComponent<Image>();
    auto* toggle = object->AddComponent<Toggle>();
    auto* mark = world.Create("Mark", object)->AddComponent<Image>();
    toggle->graphic = mark;
    std::vector<bool> states;
    toggle->onValueChanged.AddListener([&states](const bool& on) { states.push_back(on); });

    // The toggle starts switched on, so the first tap turns it off and hides the mark.
    Tap(*object);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->enabled());
    Tap(*object);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->enabled());
    // Switched off silently before it is disabled, so a tap that got through would show as on and
    // as a third entry in states.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetInteractable(false);
    Tap(*object);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace engine::testing
