/*
 * Forwards a pointer click to the onClick responses, but drops it while not interactable.
 */
#include "platform/ui/Button.h"

#include "platform/core/TypeBuilder.h"

namespace engine {

RS_DEFINE(Button, "engine") {
    type.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
