#pragma once
// A one-line text entry. While it is the selected object of the UI event dispatcher and
// interactable, the frame's typed text is appended (backspace removes the last character,
// return ends the edit); typed characters that the content type refuses, or that would pass
// characterLimit, are dropped. Pin content shows one asteriskChar per character. Numbers are
// kept as text; parsing them is the caller's job.

#include "platform/content/Callbacks.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <string>

namespace engine {

class InputField : public Selectable {
    RS_OBJECT(InputField, Selectable)
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Pin };

    /// Shows the text (masked for Pin); its rich text is switched off.
    Ref<Text> textComponent;
    /// Shown while the text is empty.
    Ref<Graphic> placeholder;
    /// Most characters kept; 0 for no limit.
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    std::string asteriskChar = "*";
    /// Called with the text after every change (typing or SetText).
    Callbacks<std::string> onValueChanged;
    /// Called with the text when an edit ends (return, or the field loses the selection).
    Callbacks<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    /// Sets the text (cut to characterLimit) and calls onValueChanged if it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool isFocused() const { return focused_; }
    /// Starts editing and makes the field the selected object.
    void ActivateInputField();
    /// Stops editing; calls onEndEdit when an edit was in progress.
    void DeactivateInputField();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// A press on the field (re)starts editing, also when it is already the selected object.
    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

    /// Whether `character` (one UTF-8 sequence) may follow `text` for `type`.
    static bool Accepts(ContentType type, const std::string& text, std::string_view character);
    /// Code points in UTF-8 text.
    static int CharacterCount(std::string_view text);

private:
    void Set(std::string text, bool notify);
    void ApplyTyped(const std::string& typed);
    void ShowText();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
