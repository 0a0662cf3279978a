/*
 * Fires onPressed in the one frame where the chosen key goes down; with no key set it stays
 * silent.
 */
#include "platform/input/KeyTrigger.h"

#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"

namespace engine {

RS_DEFINE(KeyTrigger, "engine") {
    type.Field("key", &KeyTrigger::key).Field("onPressed", &KeyTrigger::onPressed);
}

void KeyTrigger::Update() {
    if (key != KeyCode::None && Input::GetKeyDown(key)) onPressed.Invoke(NoPayload{});
}

}  // namespace engine
