/*
 * Passes a click to the owning drop-down: the closing index hides the list, another index picks
 * that option. Nothing happens once the drop-down is gone.
 */
#include "platform/ui/DropdownItem.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Dropdown.h"

namespace engine {

RS_DEFINE(DropdownItem, "engine") {
    type.Field("dropdown", &DropdownItem::dropdown).Field("index", &DropdownItem::index);
}

void DropdownItem::OnPointerClick(PointerEventData&) {
    Dropdown* owner = dropdown.Get();
    if (!owner) return;
    if (index == kCloseWithoutChoosing)
        owner->Hide();
    else
        owner->OnItemPicked(index);
}

}  // namespace engine
