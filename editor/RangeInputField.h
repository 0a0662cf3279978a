#pragma once
// A titled slider paired with a text input and a reset button, editing one float together.
// Every user edit is announced with the widget itself.

#include "platform/content/Callbacks.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <optional>
#include <string>
#include <string_view>

namespace Game::Scripts::UI::Components {

class RangeInputField : public engine::Behaviour {
    RS_OBJECT(RangeInputField, engine::Behaviour)
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Button> resetButton;
    std::string title;
    float initialValue = 0.0f;
    float sliderMinValue = 0.0f;
    float sliderMaxValue = 1.0f;
    engine::Callbacks<RangeInputField*> onRangeInputFieldChanged;
    std::string title_;
    float initialValue_ = 0.0f;
    float sliderMinValue_ = 0.0f;
    float sliderMaxValue_ = 0.0f;
    float value_ = 0.0f;

    float Value() const { return value_; }
    void Start() override;
    void OnSliderChanged(float value);
    /// Ignores text that is not a number (it stays as typed).
    void OnInputFieldChanged(std::string value);
    void OnResetButtonClick();
    /// Shows `value` in the slider and the input and makes it the value, announcing nothing
    /// (for the page that owns the widget, showing what the game has).
    void ShowValue(float value) { Apply(value); }

    /// The number `text` holds (surrounding spaces allowed); nothing when it is not one.
    static std::optional<float> ParseNumber(std::string_view text);
    /// A float in its shortest round-trip text form.
    static std::string FormatNumber(float value);

private:
    void Apply(float value);
    void Announce();
};

}  // namespace Game::Scripts::UI::Components
