#pragma once
// One raw event from an input backend (SDL window, script). Independent of any backend:
// positions are already in engine screen pixels (origin bottom-left, y up).

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {

enum class RawInputEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    PointerCancel,
    MouseButtonDown,
    MouseButtonUp,
    MouseMove,
    MouseScroll,
    KeyDown,
    KeyUp,
    Text,
    ScreenResize,
};

/// A raw input event; which fields matter depends on `type`.
struct RawInputEvent {
    RawInputEventType type = RawInputEventType::MouseMove;
    /// Finger id (pointer events) or mouse button (mouse button events).
    int id = 0;
    /// Pointer or mouse position, scroll amount, or new screen size (x = width, y = height).
    glm::vec2 vector{0.0f};
    KeyCode key = KeyCode::None;
    std::string text;
    TouchType touchType = TouchType::Direct;

    static RawInputEvent PointerDown(int fingerId, glm::vec2 position, TouchType type = TouchType::Direct);
    static RawInputEvent PointerMove(int fingerId, glm::vec2 position);
    static RawInputEvent PointerUp(int fingerId, glm::vec2 position);
    static RawInputEvent PointerCancel(int fingerId);
    static RawInputEvent MouseButtonDown(int button);
    static RawInputEvent MouseButtonUp(int button);
    static RawInputEvent MouseMove(glm::vec2 position);
    static RawInputEvent MouseScroll(glm::vec2 amount);
    static RawInputEvent KeyDown(KeyCode key);
    static RawInputEvent KeyUp(KeyCode key);
    static RawInputEvent Text(std::string text);
    static RawInputEvent ScreenResize(int width, int height);
};

}  // namespace engine
