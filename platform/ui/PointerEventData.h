#pragma once
// What a pointer (a finger or the mouse) is doing, as the UI event dispatcher passes it to handlers.

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <glm/vec2.hpp>

namespace engine {

struct PointerEventData {
    /// The mouse's pointer id; fingers use their finger id (0 and up).
    static constexpr int kMousePointerId = -1;
    /// Presses made by code (UiEventDispatcher::Click).
    static constexpr int kScriptedPointerId = -2;

    int pointerId = kMousePointerId;
    /// Screen pixels, origin lower-left.
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    /// Movement since the last event of this pointer.
    glm::vec2 delta{0.0f};
    /// The object that received the press (the down handler, else the click handler).
    Ref<SceneObject> pointerPress;
    /// The topmost raycast target under the pointer.
    Ref<SceneObject> pointerCurrentRaycast;
    /// The object the pointer is over, as enter and exit report it.
    Ref<SceneObject> pointerEnter;
    /// The object that receives drags of this press.
    Ref<SceneObject> pointerDrag;

    SceneObject* pressedObject() const { return pointerPress.Get(); }
};

}  // namespace engine
