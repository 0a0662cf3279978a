#pragma once
// Where one element's rectangle is, and how its layout space maps to canvas units and to
// screen pixels. Frames are computed top-down from the outermost canvas; nothing is cached,
// so a frame is always current.

#include "platform/ui/Rect.h"

#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class RectTransform;
class SceneObject;

struct LayoutFrame {
    /// The element's rectangle in its own layout space (canvas units before tween scaling).
    Rect rect;
    /// Layout space to canvas units: canvas = scale * point + offset.
    glm::vec2 scale{1.0f, 1.0f};
    glm::vec2 offset{0.0f, 0.0f};
    /// Canvas units to screen pixels (the canvas's scale factor).
    float pixelsPerUnit = 1.0f;

    glm::vec2 ToCanvas(glm::vec2 point) const { return scale * point + offset; }
    Rect CanvasRect() const;
    Rect ScreenRect() const;
    /// Screen pixels to this frame's layout space (a zero scale maps everything to the offset).
    glm::vec2 ScreenToLayout(glm::vec2 screenPixels) const;

    /// The frame of an element with `child`'s layout, placed in this frame's rectangle.
    LayoutFrame Child(const RectTransform& child) const;

    /// The whole screen of a canvas.
    static LayoutFrame ForCanvas(const Canvas& canvas);
    /// The whole screen with default canvas scaling, for elements outside any canvas.
    static LayoutFrame ForScreen();
    /// The frame of `object`'s own rectangle (its parent's when it has no RectTransform).
    static LayoutFrame Of(const SceneObject& object);
    /// The frame `object` is laid out in.
    static LayoutFrame ParentOf(const SceneObject& object);
};

}  // namespace engine
