#pragma once
// The level picker's list inside the editor page: a fixed frame of rows over the picker's
// options. Dragging scrolls it a row at a time, never past either end, so only options that fit
// in the frame are shown (the mouse wheel over it scrolls too); tapping a row (without dragging)
// chooses that option and closes it.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <vector>

namespace Game::Scripts::UI::Editors {

class LevelList : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IDragHandler,
                  public engine::IPointerClickHandler {
    RS_OBJECT(LevelList, engine::Behaviour)
public:
    /// Holds the options and the choice (its own list never opens).
    engine::Ref<engine::Dropdown> dropdown;
    /// The rows of the frame, top first, and the label of each.
    std::vector<engine::Ref<engine::Image>> rows;
    std::vector<engine::Ref<engine::Text>> labels;
    /// Shows where the rows are among all options: placed along its parent, which is the track.
    engine::Ref<engine::RectTransform> thumb;
    engine::Color rowColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color chosenRowColor{0.8f, 0.8f, 0.8f, 1.0f};

    /// Index of the option in the top row.
    int FirstShown() const { return first_; }
    /// Shows the list with the chosen option in view, or hides it when shown.
    void Toggle();
    void Close();
    /// Scrolls by `count` rows (positive: towards the last option), held within the options.
    void ScrollBy(int count);
    /// Chooses the option in row `row` and closes the list.
    void PickRow(int row);

    void OnEnable() override;
    /// The mouse wheel over the frame.
    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    int OptionCount() const;
    int RowCount() const { return static_cast<int>(rows.size()); }
    /// Writes the shown options into the rows and places the thumb.
    void Refresh();

    int first_ = 0;
    /// Drag not yet turned into whole rows, in screen pixels.
    float dragPixels_ = 0.0f;
    /// Whether the current press has scrolled (then its release chooses nothing).
    bool scrolled_ = false;
};

}  // namespace Game::Scripts::UI::Editors
