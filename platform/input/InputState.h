#pragma once
// This frame's input as the input system computed it; the Input and Screen facades read it.

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <bitset>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Held / went down this frame / went up this frame.
struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
};

struct InputState {
    static constexpr int kMouseButtonCount = 3;

    /// Touches in the order they began; Ended and Canceled ones stay for exactly one frame.
    std::vector<Touch> touches;
    std::array<ButtonState, kMouseButtonCount> mouseButtons{};
    /// Screen pixels, origin bottom-left; z is always 0.
    glm::vec3 mousePosition{0.0f};
    glm::vec2 mouseScrollDelta{0.0f};
    std::bitset<kKeyCodeCount> keysHeld;
    std::bitset<kKeyCodeCount> keysDown;
    std::bitset<kKeyCodeCount> keysUp;
    /// Text typed this frame; a backspace adds '\b', return adds '\n'.
    std::string inputString;
    /// Named virtual buttons and axes, computed from their bindings each frame.
    std::unordered_map<std::string, ButtonState> buttons;
    std::unordered_map<std::string, float> axes;
    bool touchSupported = false;
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 0.0f;

    /// Clears everything that lasts one frame only (down/up flags, scroll, text).
    void ClearFrameFlags();
};

}  // namespace engine
