#pragma once
// One finger on the screen as the frame's input state reports it.

#include <glm/vec2.hpp>

namespace engine {

/// What a finger did in this frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// What made the touch: a finger on the screen, a pointer device, or a pen.
enum class TouchType { Direct, Indirect, Stylus };

/// A touch record. Positions are screen pixels with the origin at the bottom-left, y up.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 rawPosition{0.0f};
    /// Movement since the previous frame.
    glm::vec2 deltaPosition{0.0f};
    /// Seconds since the touch last changed (0 in the frame it began).
    float deltaTime = 0.0f;
    int tapCount = 0;
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
};

}  // namespace engine
