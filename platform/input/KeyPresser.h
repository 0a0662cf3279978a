#pragma once
// Presses a key as if it had been typed: an on-screen button that stands for a key binds its
// click to Press, and everything that reads the key (Input::GetKeyDown, KeyTrigger) sees it go
// down in the next frame and up in the one after, exactly as a keyboard press.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/KeyCode.h"

namespace engine {

class KeyPresser : public Behaviour {
    RS_OBJECT(KeyPresser, Behaviour)
public:
    KeyCode key = KeyCode::None;

    /// Queues a down and an up of `key` on the application's input; a warning instead
    /// when no key is set or the application reads no input.
    void Press();
};

}  // namespace engine
