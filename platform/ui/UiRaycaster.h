#pragma once
// Finds what a screen point hits: the topmost enabled graphic with raycastTarget whose
// rectangle holds the point. Canvases are tried from the last drawn (highest sortingOrder)
// down; within a canvas the last drawn graphic wins (children over parents, later siblings
// over earlier ones).

#include <glm/vec2.hpp>

namespace engine {

class Graphic;
class SceneObject;

struct UiRaycastResult {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    explicit operator bool() const { return graphic != nullptr; }
};

class UiRaycaster {
public:
    static UiRaycastResult Raycast(glm::vec2 screenPoint);
};

}  // namespace engine
