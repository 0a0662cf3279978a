#pragma once
// Calls its bound responses when a key goes down: a keyboard shortcut set up in content.

#include "platform/content/Callbacks.h"
#include "platform/content/NoPayload.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/KeyCode.h"

namespace engine {

class KeyTrigger : public Behaviour {
    RS_OBJECT(KeyTrigger, Behaviour)
public:
    KeyCode key = KeyCode::None;
    Callbacks<NoPayload> onPressed;

    void Update() override;
};

}  // namespace engine
