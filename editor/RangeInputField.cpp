/*
 * Keeps a slider and a text input on the same float. An edit by slider, text or reset button goes
 * through Apply, which stores and shows the value, and then Announce, which invokes the callbacks.
 * Start and ShowValue use Apply alone, so they change the display without telling the listeners.
 */
#include "editor/RangeInputField.h"

#include "platform/core/TypeBuilder.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace Game::Scripts::UI::Components {

RS_DEFINE(RangeInputField, "Game.Scripts.UI.Components") {
    type.Field("titleText", &RangeInputField::titleText)
        .Field("slider", &RangeInputField::slider)
        .Field("inputField", &RangeInputField::inputField)
        .Field("resetButton", &RangeInputField::resetButton)
        .Field("title", &RangeInputField::title)
        .Field("initialValue", &RangeInputField::initialValue)
        .Field("sliderMinValue", &RangeInputField::sliderMinValue)
        .Field("sliderMaxValue", &RangeInputField::sliderMaxValue)
        .Field("onRangeInputFieldChanged", &RangeInputField::onRangeInputFieldChanged)
        .Field("_title", &RangeInputField::title_)
        .Field("_initialValue", &RangeInputField::initialValue_)
        .Field("_sliderMinValue", &RangeInputField::sliderMinValue_)
        .Field("_sliderMaxValue", &RangeInputField::sliderMaxValue_)
        .Field("_value", &RangeInputField::value_)
        .Method("OnSliderChanged", &RangeInputField::OnSliderChanged)
        .Method("OnInputFieldChanged", &RangeInputField::OnInputFieldChanged)
        .Method("OnResetButtonClick", &RangeInputField::OnResetButtonClick);
}

std::optional<float> RangeInputField::ParseNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    // Trimmed by hand because std::from_chars accepts neither leading spaces nor a leading plus
    // sign; a lone "+" ends up empty and is rejected below.
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that doesn't fit, so the end check is what rejects
    // "1.5x". The isfinite test rejects "inf" and "nan", which from_chars accepts.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string RangeInputField::FormatNumber(float value) {
    return fmt::format("{}", value);
}

void RangeInputField::Start() {
    title_ = title;
    initialValue_ = initialValue;
    sliderMinValue_ = sliderMinValue;
    sliderMaxValue_ = sliderMaxValue;
    Apply(initialValue);
}

void RangeInputField::Apply(float value) {
    // initialValue_ follows the current value from here on; the authored starting value stays in
    // initialValue.
    initialValue_ = value;
    value_ = value;
    if (auto* s = slider.Get()) s->SetValueWithoutNotify(value);
    // Without notify: the input's own change response would otherwise re-apply and announce.
    if (auto* input = inputField.Get()) input->SetTextWithoutNotify(FormatNumber(value));
}

void RangeInputField::Announce() {
    onRangeInputFieldChanged.Invoke(this);
}

void RangeInputField::OnSliderChanged(float value) {
    Apply(value);
    Announce();
}

void RangeInputField::OnInputFieldChanged(std::string value) {
    const auto number = ParseNumber(value);
    if (!number) return;
    // Apply also rewrites the typed text in its formatted form, so "+2.50" becomes "2.5".
    Apply(*number);
    Announce();
}

void RangeInputField::OnResetButtonClick() {
    // Uses initialValue, not initialValue_, which Apply has overwritten with the latest edit.
    Apply(initialValue);
    Announce();
}

}  // namespace Game::Scripts::UI::Components
