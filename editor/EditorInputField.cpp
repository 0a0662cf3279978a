/*
 * Keeps one number and its label in step: each method that changes the value ends in ShowValue,
 * which borrows RangeInputField's formatting. The two buttons step through Limit while SetValue
 * stores directly, so a value set outside the range stays there until a tap.
 */
#include "editor/EditorInputField.h"

#include "editor/RangeInputField.h"
#include "platform/core/TypeBuilder.h"

namespace Game::Scripts::UI::Components {

RS_DEFINE(EditorInputField, "Game.Scripts.UI.Components") {
    type.Field("title", &EditorInputField::title)
        .Field("value", &EditorInputField::value)
        .Field("changeRatio", &EditorInputField::changeRatio)
        .Field("titleTxtMesh", &EditorInputField::titleTxtMesh)
        .Field("valueTxtMesh", &EditorInputField::valueTxtMesh)
        .Field("minValue", &EditorInputField::minValue)
        .Field("maxValue", &EditorInputField::maxValue)
        .Method("SetValue", &EditorInputField::SetValue)
        .Method("OnIncreaseButtonTapped0", &EditorInputField::OnIncreaseButtonTapped0)
        .Method("OnDecreaseButtonTapped0", &EditorInputField::OnDecreaseButtonTapped0);
}

void EditorInputField::Start() {
    if (auto* label = titleTxtMesh.Get()) label->SetText(title);
    ShowValue();
}

void EditorInputField::SetValue(float newValue) {
    value = newValue;
    ShowValue();
}

void EditorInputField::OnIncreaseButtonTapped0() {
    // With a step of 0.5 and a maximum of 3, a tap at 2.8 reaches 3.3 and is held at 3.
    value = Limit(value + changeRatio);
    ShowValue();
}

void EditorInputField::OnDecreaseButtonTapped0() {
    value = Limit(value - changeRatio);
    ShowValue();
}

// With both bounds at their default of 0, every ordinary step ends at 0. A NaN fails both
// comparisons and comes back unchanged.
float EditorInputField::Limit(float x) const {
    if (x < minValue) return minValue;
    if (x > maxValue) return maxValue;
    return x;
}

void EditorInputField::ShowValue() {
    if (auto* label = valueTxtMesh.Get()) label->SetText(RangeInputField::FormatNumber(value));
}

}  // namespace Game::Scripts::UI::Components
