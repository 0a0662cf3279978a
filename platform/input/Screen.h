#pragma once
// The screen as the input backend last reported it.

namespace engine {

class Screen {
public:
    /// Pixels.
    static int width();
    static int height();
    /// Dots per inch; 0 when the device does not say.
    static float dpi();
};

}  // namespace engine
