#pragma once
// Swipe movement in units that do not depend on the screen: fractions of the screen width on
// both axes (so a drag across the whole width is 1, and directions keep their proportions).

#include "platform/input/Touch.h"

#include <glm/vec2.hpp>

namespace engine {

class Swipe {
public:
    /// The movement of `touch` since the previous frame, in screen widths.
    static glm::vec2 Delta(const Touch& touch);
    /// A pixel movement in screen widths.
    static glm::vec2 FromPixels(const glm::vec2& pixels);
};

}  // namespace engine
