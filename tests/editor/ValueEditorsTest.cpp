/*
 * Tests two widgets that edit a number. The range field ties a slider and a text input to one
 * value, where a change in either updates the other and is announced once. The stepping field has
 * buttons that move its value by a fixed ratio within limits, while SetValue ignores those limits.
 * Both take their starting texts from their fields in the first frame, so the fields are set
 * before the world steps.
 */
#include "editor/EditorInputField.h"
#include "editor/RangeInputField.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using Game::Scripts::UI::Components::EditorInputField;
using Game::Scripts::UI::Components::RangeInputField;

/// A range field over 0..1 starting at 0.25, counting its announcements.
class RangeInputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* object = world.Create("Range");
        field = object->AddComponent<RangeInputField>();
        field->slider = world.Create("Slider", object)->AddComponent<Slider>();
        field->inputField = world.Create("Input", object)->AddComponent<InputField>();
        field->initialValue = 0.25f;
        // Added before the first frame, so an announcement made while starting would be counted
        // too.
        field->onRangeInputFieldChanged.AddListener([this](RangeInputField* const& f) {
            EXPECT_EQ(f, field);
            ++announced;
        });
        // As in content: the controls' own change responses drive the widget.
        field->slider->onValueChanged.AddCall(field, "OnSliderChanged");
        field->inputField->onValueChanged.AddCall(field, "OnInputFieldChanged");
        world.Step();
    }
    TestWorld world;
    RangeInputField* field = nullptr;
    int announced = 0;
};

TEST_F(RangeInputFieldTest, StartsAtTheInitialValueSilently) {
    EXPECT_FLOAT_EQ(field->Value(), 0.25f);
    EXPECT_FLOAT_EQ(field->slider->value(), 0.25f);
    EXPECT_EQ(field->inputField->text(), "0.25");
    EXPECT_EQ(announced, 0);
}

TEST_F(RangeInputFieldTest, TypedValueOutsideTheRangeIsKeptExactly) {
    // The slider cannot go past 1, so its resting place must not be written back: the value would
    // become 1 instead of 7.5.
    field->inputField->SetText("7.5");
    EXPECT_FLOAT_EQ(field->Value(), 7.5f);
    EXPECT_FLOAT_EQ(field->slider->value(), 1.0f) << "the slider rests at its end";
    EXPECT_EQ(field->inputField->text(), "7.5");
    EXPECT_EQ(announced, 1);
}

TEST_F(RangeInputFieldTest, TextThatIsNotANumberChangesNothing) {
    // Number parsing in the C library accepts "nan" and "inf" and stops quietly at the x in
    // "1.5x", so a field that relied on it alone would take these. Here the entire text has to be
    // a finite number.
    for (const char* text : {"", "abc", "1.5x", "-", "nan", "inf", "1,5,"}) {
        field->inputField->SetText(text);
        EXPECT_FLOAT_EQ(field->Value(), 0.25f) << text;
        EXPECT_EQ(field->inputField->text(), text) << "stays as typed";
    }
    EXPECT_EQ(announced, 0);
    // Spaces around the number are allowed, and -3 is kept although it lies below the range.
    field->inputField->SetText(" -3 ");
    EXPECT_FLOAT_EQ(field->Value(), -3.0f);
    EXPECT_EQ(announced, 1);
}

TEST_F(RangeInputFieldTest, SliderUpdatesTheTextAndAnnouncesOnce) {
    field->slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(field->Value(), 0.5f);
    EXPECT_EQ(field->inputField->text(), "0.5");
    EXPECT_EQ(announced, 1) << "setting the text does not announce a second time";
}

TEST_F(RangeInputFieldTest, ResetAnnouncesEvenWhenAlreadyAtTheInitialValue) {
    field->OnResetButtonClick();
    EXPECT_EQ(announced, 1);
    field->inputField->SetText("0.75");
    field->OnResetButtonClick();
    EXPECT_FLOAT_EQ(field->Value(), 0.25f);
    EXPECT_FLOAT_EQ(field->slider->value(), 0.25f);
    EXPECT_EQ(field->inputField->text(), "0.25");
    // One for the first reset, one for the typed 0.75 and one for the second reset. The reset
    // writes both controls but still announces once.
    EXPECT_EQ(announced, 3);
}

TEST(EditorInputFieldTest, StepsStayInsideTheRangeButSetValueDoesNot) {
    TestWorld world;
    SceneObject* object = world.Create("Field");
    auto* field = object->AddComponent<EditorInputField>();
    field->titleTxtMesh = world.Create("Title", object)->AddComponent<Text>();
    field->valueTxtMesh = world.Create("Value", object)->AddComponent<Text>();
    field->title = "Speed";
    field->minValue = 0;
    field->maxValue = 10;
    field->changeRatio = 3;
    field->value = 9;
    world.Step();
    EXPECT_EQ(field->titleTxtMesh->text(), "Speed");
    EXPECT_EQ(field->valueTxtMesh->text(), "9");
    // 9 + 3 = 12 is cut to the maximum of 10; the step down then starts from 10 and gives 7.
    field->OnIncreaseButtonTapped0();
    EXPECT_FLOAT_EQ(field->GetValue(), 10.0f);
    field->OnDecreaseButtonTapped0();
    EXPECT_FLOAT_EQ(field->GetValue(), 7.0f);
    EXPECT_EQ(field->valueTxtMesh->text(), "7");
    // From 7 the steps give 4 and 1, then 1 - 3 = -2 is raised to 0, where the fourth step stays.
    for (int i = 0; i < 4; ++i) field->OnDecreaseButtonTapped0();
    EXPECT_FLOAT_EQ(field->GetValue(), 0.0f);
    field->SetValue(-4.5f);
    EXPECT_FLOAT_EQ(field->GetValue(), -4.5f);
    EXPECT_EQ(field->valueTxtMesh->text(), "-4.5");
}

TEST(EditorInputFieldTest, InvertedRangeGivesMinBelowItAndMaxOtherwise) {
    TestWorld world;
    // No text meshes are assigned and no frame runs, so the value has to work without them.
    auto* field = world.Create("Field")->AddComponent<EditorInputField>();
    field->minValue = 5;
    field->maxValue = 2;
    field->changeRatio = 1;
    struct Case {
        float start;
        bool increase;
        float expected;
    };
    // The minimum is tested first: 3 - 1 = 2 is below 5 and gives 5. Otherwise the maximum
    // applies: 10 + 1 = 11 gives 2, and 6 - 1 = 5 is not below 5, so it also gives 2. std::clamp
    // is no substitute, as its behaviour is undefined when the lower limit exceeds the upper.
    for (const Case c : {Case{3, false, 5}, Case{10, true, 2}, Case{6, false, 2}}) {
        field->SetValue(c.start);
        c.increase ? field->OnIncreaseButtonTapped0() : field->OnDecreaseButtonTapped0();
        EXPECT_FLOAT_EQ(field->GetValue(), c.expected) << c.start;
    }
}

}  // namespace
}  // namespace engine::testing
