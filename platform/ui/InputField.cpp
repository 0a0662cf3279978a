/*
 * Edits one line of UTF-8 text while the field is focused. Update hands the frame's typed string
 * to ApplyTyped, which filters it character by character and stores, shows and reports each
 * change. Text set by code goes through Set, which cuts it to the limit but does not check the
 * content type. An edit ends through DeactivateInputField, which reports onEndEdit, or through
 * OnDisable, which reports nothing.
 */
#include "platform/ui/InputField.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/ui/UiEventDispatcher.h"

namespace engine {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits tell them from the first
// byte of a sequence.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// Length of the UTF-8 sequence starting at `text[i]` (1 for a stray byte).
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    std::size_t end = i + 1;
    while (end < text.size() && IsContinuationByte(text[end])) ++end;
    return end - i;
}

// Steps back over continuation bytes to the lead byte, so a character of several bytes is erased
// whole.
void RemoveLastCharacter(std::string& text) {
    if (text.empty()) return;
    std::size_t start = text.size() - 1;
    while (start > 0 && IsContinuationByte(text[start])) --start;
    text.erase(start);
}

/// Cuts `text` to at most `limit` code points (0: no limit).
void CutToLimit(std::string& text, int limit) {
    if (limit <= 0) return;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); i += SequenceLength(text, i)) {
        // Tested before counting, so i is the start of the first character past the limit and the
        // cut splits no sequence.
        if (count == limit) {
            text.erase(i);
            return;
        }
        ++count;
    }
}

bool IsDigit(std::string_view c) {
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}

}  // namespace

RS_DEFINE(InputField, "engine") {
    type.Field("text", &InputField::text_)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("contentType", &InputField::contentType)
        .Field("asteriskChar", &InputField::asteriskChar)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Method("SetText", &InputField::SetText);
}

int InputField::CharacterCount(std::string_view text) {
    int count = 0;
    for (char c : text)
        if (!IsContinuationByte(c)) ++count;
    return count;
}

bool InputField::Accepts(ContentType type, const std::string& text, std::string_view character) {
    if (character.empty()) return false;
    switch (type) {
        case ContentType::Standard:
            // Printable text only: control characters (tab, escape ...) are not part of one line.
            return static_cast<unsigned char>(character[0]) >= 0x20 && character[0] != 0x7f;
        case ContentType::Pin:
            return IsDigit(character);
        case ContentType::IntegerNumber:
            // Minus is taken only as the first character: "-" then "5" gives "-5", but "-" after
            // "5" is refused.
            return IsDigit(character) || (character == "-" && text.empty());
        case ContentType::DecimalNumber:
            if (IsDigit(character)) return true;
            if (character == "-") return text.empty();
            // Point and comma share one allowance: after "1.5" both are refused.
            if (character == "." || character == ",")
                return text.find('.') == std::string::npos && text.find(',') == std::string::npos;
            return false;
    }
    return false;
}

void InputField::SetText(std::string text) {
    Set(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Set(std::move(text), false);
}

void InputField::Set(std::string text, bool notify) {
    CutToLimit(text, characterLimit);
    // Compared after the cut, so with limit 3 and "abc" held, setting "abcd" changes nothing and
    // calls nobody.
    if (text == text_) return;
    text_ = std::move(text);
    ShowText();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    // OnSelect leads back to this method, so the object is selected only when it is not the
    // current selection already.
    focused_ = true;
    if (UiEventDispatcher* dispatcher = UiEventDispatcher::current();
        dispatcher && dispatcher->currentSelectedGameObject() != &GetSceneObject())
        dispatcher->SetSelectedGameObject(&GetSceneObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the callback, so a handler that calls this method again returns at once and
    // the end is reported once.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ShowText();
}

void InputField::OnDisable() {
    focused_ = false;  // no edit survives the field being hidden; nothing is reported
    Selectable::OnDisable();
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    ActivateInputField();
}

void InputField::OnSelect() {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const std::string& typed = Input::inputString();
    if (!typed.empty()) ApplyTyped(typed);
}

void InputField::ApplyTyped(const std::string& typed) {
    // The copy grows with each accepted character, so later characters of the same frame are
    // judged against the earlier ones.
    std::string edited = text_;
    bool ended = false;
    for (std::size_t i = 0; i < typed.size() && !ended;) {
        const std::size_t length = SequenceLength(typed, i);
        const std::string_view character(typed.data() + i, length);
        i += length;
        if (character == "\b") {
            RemoveLastCharacter(edited);
        } else if (character == "\n" || character == "\r") {
            ended = true;
        } else if (Accepts(contentType, edited, character) &&
                   (characterLimit <= 0 || CharacterCount(edited) < characterLimit)) {
            edited.append(character);
        } else {
            continue;
        }
        // One notification per accepted key, as a keyboard would give.
        if (edited != text_) {
            // Text and label are updated before the callback, so handlers that read the field see
            // the new value.
            text_ = edited;
            ShowText();
            onValueChanged.Invoke(text_);
        }
    }
    // Return stops the loop, so characters typed after it in the same frame are dropped, and
    // onEndEdit comes after the last onValueChanged.
    if (ended) DeactivateInputField();
}

void InputField::ShowText() {
    if (Text* label = textComponent.Get()) {
        label->richText = false;
        if (contentType == ContentType::Pin) {
            std::string masked;
            // Counts code points, not bytes, so a two-byte character shows one mask.
            const int count = CharacterCount(text_);
            for (int i = 0; i < count; ++i) masked += asteriskChar;
            label->SetText(std::move(masked));
        } else {
            label->SetText(text_);
        }
    }
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

}  // namespace engine
