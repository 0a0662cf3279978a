#pragma once
// A control that calls its responses when clicked (a pointer went down and up on it) while
// interactable.

#include "platform/content/Callbacks.h"
#include "platform/content/NoPayload.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
    RS_OBJECT(Button, Selectable)
public:
    Callbacks<NoPayload> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
