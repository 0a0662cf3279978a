/*
 * Shows a window of a dropdown's options in a fixed set of rows and turns pointer input into
 * scrolling or a choice. The state that matters is first_, the option in the top row: Toggle,
 * OnEnable, the wheel and a drag all change or recheck it through ScrollBy, which clamps it and
 * has Refresh redraw the rows and thumb. A press clears the drag state, dragging builds it up, and
 * the click at the end reads it to tell a tap from a scroll.
 */
#include "editor/LevelList.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace Game::Scripts::UI::Editors {

RS_DEFINE(LevelList, "Game.Scripts.UI.Editors") {
    type.Field("dropdown", &LevelList::dropdown)
        .Field("rows", &LevelList::rows)
        .Field("labels", &LevelList::labels)
        .Field("thumb", &LevelList::thumb)
        .Field("rowColor", &LevelList::rowColor)
        .Field("chosenRowColor", &LevelList::chosenRowColor)
        .Method("Toggle", &LevelList::Toggle)
        .Method("Close", &LevelList::Close)
        .Method("ScrollBy", &LevelList::ScrollBy)
        .Method("PickRow", &LevelList::PickRow);
}

namespace {

/// A press that moves less than this far is a tap, in screen pixels.
constexpr float kTapSlop = 12.0f;

}  // namespace

// An unset dropdown counts as zero options, so ScrollBy settles on 0 and Refresh hides the rows.
int LevelList::OptionCount() const {
    const engine::Dropdown* d = dropdown.Get();
    return d ? static_cast<int>(d->options.size()) : 0;
}

void LevelList::Toggle() {
    engine::SceneObject& self = GetSceneObject();
    if (self.activeSelf()) {
        Close();
        return;
    }
    // The chosen option in view: in the middle when the list is long enough.
    const int chosen = dropdown ? dropdown->value() : 0;
    // With 7 rows and option 10 chosen this gives 10 - 3 = 7, which puts the choice in the fourth
    // row. Near either end the result can be out of range, and the ScrollBy(0) below pulls it
    // back.
    first_ = chosen - RowCount() / 2;
    ScrollBy(0);
    self.SetActive(true);
}

void LevelList::Close() {
    GetSceneObject().SetActive(false);
}

void LevelList::ScrollBy(int count) {
    // With 20 options in 7 rows the last valid top is 13. When the options don't fill the rows,
    // max keeps the upper bound at 0, because std::clamp needs it no lower than the lower bound.
    const int last = std::max(0, OptionCount() - RowCount());
    first_ = std::clamp(first_ + count, 0, last);
    Refresh();
}

void LevelList::PickRow(int row) {
    const int option = first_ + row;
    // A row that is out of range, or past the last option in a short list, leaves the list open
    // and the choice as it was.
    if (row < 0 || row >= RowCount() || option >= OptionCount()) return;
    if (engine::Dropdown* d = dropdown.Get()) d->SetValue(option);
    Close();
}

void LevelList::OnEnable() {
    // The options or the choice may have changed while the list was hidden, so the position is
    // clamped and the rows redrawn.
    ScrollBy(0);
}

void LevelList::Update() {
    const float wheel = engine::Input::mouseScrollDelta().y;
    // Only the sign of the wheel movement is used below, so the list moves at most one row per
    // frame.
    if (wheel == 0.0f) return;
    const engine::RectTransform* frame = GetComponent<engine::RectTransform>();
    const glm::vec3 mouse = engine::Input::mousePosition();
    if (!frame || !frame->ContainsScreenPoint({mouse.x, mouse.y})) return;
    // The wheel turned away from the user (up) brings earlier options back.
    ScrollBy(wheel > 0.0f ? -1 : 1);
}

void LevelList::OnPointerDown(engine::PointerEventData&) {
    dragPixels_ = 0.0f;
    scrolled_ = false;
}

void LevelList::OnDrag(engine::PointerEventData& eventData) {
    // The top row's height on screen is the drag distance that counts as one row; without a usable
    // height there is nothing to divide by.
    const engine::Image* top = rows.empty() ? nullptr : rows.front().Get();
    const engine::RectTransform* rect = top ? top->GetComponent<engine::RectTransform>() : nullptr;
    const float rowPixels = rect ? rect->ScreenRect().height : 0.0f;
    if (rowPixels <= 0.0f) return;
    // Screen y grows upwards: a finger moving up brings later options into view.
    dragPixels_ += eventData.delta.y;
    // Measured from where the press began, so a slow drag adds up. Once set, it stays set until
    // the next press, even if the finger returns to its start.
    if (std::abs(eventData.position.y - eventData.pressPosition.y) > kTapSlop) scrolled_ = true;
    // The cast drops the fraction towards zero and the rest is kept: with 40-pixel rows, a drag of
    // 100 scrolls 2 rows and leaves 20 for the next event.
    const int whole = static_cast<int>(dragPixels_ / rowPixels);
    if (whole == 0) return;
    dragPixels_ -= static_cast<float>(whole) * rowPixels;
    ScrollBy(whole);
}

void LevelList::OnPointerClick(engine::PointerEventData& eventData) {
    if (scrolled_) return;
    for (int row = 0; row < RowCount(); ++row) {
        const engine::Image* image = rows[static_cast<std::size_t>(row)].Get();
        const engine::RectTransform* rect = image ? image->GetComponent<engine::RectTransform>() : nullptr;
        if (rect && image->GetSceneObject().activeInHierarchy() &&
            rect->ContainsScreenPoint(eventData.position)) {
            PickRow(row);
            return;
        }
    }
}

void LevelList::Refresh() {
    const int count = OptionCount();
    const int chosen = dropdown ? dropdown->value() : -1;
    for (int row = 0; row < RowCount(); ++row) {
        engine::Image* image = rows[static_cast<std::size_t>(row)].Get();
        if (!image) continue;
        const int option = first_ + row;
        const bool shown = option < count;
        image->GetSceneObject().SetActive(shown);
        if (!shown) continue;
        image->color = option == chosen ? chosenRowColor : rowColor;
        // A shown row means count is above zero, so dropdown is set here. There may be fewer
        // labels than rows.
        if (static_cast<std::size_t>(row) < labels.size())
            if (engine::Text* label = labels[static_cast<std::size_t>(row)].Get())
                label->SetText(dropdown->options[static_cast<std::size_t>(option)].text);
    }
    if (engine::RectTransform* t = thumb.Get()) {
        // The thumb covers the share of the options in view, at their place (top first).
        const float all = static_cast<float>(std::max(count, 1));
        // Anchors run from 0 at the bottom to 1 at the top: with 20 options, 5 rows and first_ at
        // 5, the thumb spans 0.75 down to 0.5.
        const float top = 1.0f - static_cast<float>(first_) / all;
        const float bottom = std::max(0.0f, top - static_cast<float>(std::min(RowCount(), count)) / all);
        t->anchorMin.y = bottom;
        t->anchorMax.y = top;
        t->GetSceneObject().SetActive(count > RowCount());
    }
}

}  // namespace Game::Scripts::UI::Editors
