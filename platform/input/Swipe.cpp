/*
 * Divides both axes by the screen width: (540, 270) at width 1080 gives (0.5, 0.25).
 */
#include "platform/input/Swipe.h"

#include "platform/input/Screen.h"

#include <algorithm>

namespace engine {

glm::vec2 Swipe::FromPixels(const glm::vec2& pixels) {
    // A width of 0 counts as 1, which avoids dividing by zero.
    return pixels / static_cast<float>(std::max(1, Screen::width()));
}

glm::vec2 Swipe::Delta(const Touch& touch) {
    return FromPixels(touch.deltaPosition);
}

}  // namespace engine
