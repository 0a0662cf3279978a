/*
 * Builds raw input events, one factory per event type, so that a backend does not have to know
 * which fields a type uses. The factories share Make for the type, id and vector, then add the
 * key, text or touch type where it applies. Unused fields keep their defaults, and nothing is
 * validated here: InputSystem checks button, key and size when it applies the event.
 */
#include "platform/input/RawInputEvent.h"

#include <utility>

namespace engine {
namespace {

// The defaults suit events without an id or a position, such as keys and text.
RawInputEvent Make(RawInputEventType type, int id = 0, glm::vec2 vector = glm::vec2(0.0f)) {
    RawInputEvent event;
    event.type = type;
    event.id = id;
    event.vector = vector;
    return event;
}

}  // namespace

RawInputEvent RawInputEvent::PointerDown(int fingerId, glm::vec2 position, TouchType type) {
    RawInputEvent event = Make(RawInputEventType::PointerDown, fingerId, position);
    // Only the down event carries the touch type; a finger's later events keep the Direct default.
    event.touchType = type;
    return event;
}

RawInputEvent RawInputEvent::PointerMove(int fingerId, glm::vec2 position) {
    return Make(RawInputEventType::PointerMove, fingerId, position);
}

RawInputEvent RawInputEvent::PointerUp(int fingerId, glm::vec2 position) {
    return Make(RawInputEventType::PointerUp, fingerId, position);
}

RawInputEvent RawInputEvent::PointerCancel(int fingerId) {
    // No position is given, so vector is (0, 0) and must not be read as a place on the screen.
    return Make(RawInputEventType::PointerCancel, fingerId);
}

RawInputEvent RawInputEvent::MouseButtonDown(int button) {
    return Make(RawInputEventType::MouseButtonDown, button);
}

RawInputEvent RawInputEvent::MouseButtonUp(int button) {
    return Make(RawInputEventType::MouseButtonUp, button);
}

RawInputEvent RawInputEvent::MouseMove(glm::vec2 position) {
    return Make(RawInputEventType::MouseMove, 0, position);
}

RawInputEvent RawInputEvent::MouseScroll(glm::vec2 amount) {
    return Make(RawInputEventType::MouseScroll, 0, amount);
}

RawInputEvent RawInputEvent::KeyDown(KeyCode key) {
    RawInputEvent event = Make(RawInputEventType::KeyDown);
    // The key travels in its own field; id stays 0 and means nothing for key events.
    event.key = key;
    return event;
}

RawInputEvent RawInputEvent::KeyUp(KeyCode key) {
    RawInputEvent event = Make(RawInputEventType::KeyUp);
    event.key = key;
    return event;
}

RawInputEvent RawInputEvent::Text(std::string text) {
    RawInputEvent event = Make(RawInputEventType::Text);
    event.text = std::move(text);
    return event;
}

RawInputEvent RawInputEvent::ScreenResize(int width, int height) {
    // The size shares the float vector with positions, and InputSystem converts it back to whole
    // pixels.
    return Make(RawInputEventType::ScreenResize, 0,
                glm::vec2(static_cast<float>(width), static_cast<float>(height)));
}

}  // namespace engine
