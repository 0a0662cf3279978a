#pragma once
// One entry of an opened drop-down list (index 0 and up), or the click-catcher around the list
// (index -1), which closes the list without choosing.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"

namespace engine {

class Dropdown;

class DropdownItem : public Behaviour, public IPointerDownHandler, public IPointerClickHandler {
    RS_OBJECT(DropdownItem, Behaviour)
public:
    static constexpr int kCloseWithoutChoosing = -1;

    Ref<Dropdown> dropdown;
    int index = kCloseWithoutChoosing;

    /// Takes the press, so that the drop-down under the list does not show it as pressed.
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
