/*
 * Ends the one-frame signals before new events are applied; held flags and the mouse position
 * survive.
 */
#include "platform/input/InputState.h"

namespace engine {

void InputState::ClearFrameFlags() {
    for (ButtonState& button : mouseButtons) button.down = button.up = false;
    keysDown.reset();
    keysUp.reset();
    mouseScrollDelta = glm::vec2(0.0f);
    inputString.clear();
}

}  // namespace engine
