/*
 * Reads the screen size and density from the calling thread's input state, as last polled.
 */
#include "platform/input/Screen.h"

#include "platform/input/Input.h"

namespace engine {

int Screen::width() {
    return Input::State().screenWidth;
}

int Screen::height() {
    return Input::State().screenHeight;
}

float Screen::dpi() {
    return Input::State().dpi;
}

}  // namespace engine
