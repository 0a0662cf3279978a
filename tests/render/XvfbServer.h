#pragma once
// Gives window tests a display: uses $DISPLAY when set, otherwise starts a private Xvfb
// (portrait 1080x1920, 24-bit) for the test process and stops it at exit. Pins SDL to its
// X11 driver unless $SDL_VIDEODRIVER says otherwise.

#include <string>

namespace engine::test {

class XvfbServer {
public:
    /// Makes sure a display is named in $DISPLAY. False with a reason when there is none.
    static bool EnsureDisplay(std::string* reason);
    /// Stops the Xvfb this process started, if any.
    static void Stop();
};

}  // namespace engine::test
