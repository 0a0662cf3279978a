#pragma once
// The rectangle layout of a user-interface element, beside its Transform.
//
// The element's rectangle is placed inside its parent's rectangle (the nearest ancestor with
// a RectTransform, or the whole canvas): the anchors pick a sub-rectangle of the parent
// (0..1 on each axis), `sizeDelta` is added to that sub-rectangle's size, and the pivot
// (0..1 inside the element) sits at the anchors' pivot point plus `anchoredPosition`.
// Units are canvas units (reference pixels); the Canvas scales them to screen pixels.
//
// The Transform stays at rest for UI objects; tweens may move (local x, y in canvas units)
// or scale it, which moves or scales the laid-out rectangle about its pivot, children
// included. Rotation is not applied.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Rect.h"

#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class SceneObject;

class RectTransform : public Component {
    RS_OBJECT(RectTransform, Component)
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    /// The object's RectTransform, added when it has none.
    static RectTransform& EnsureOn(SceneObject& object);

    /// The laid-out rectangle in canvas units (origin at the canvas's lower-left corner).
    Rect CanvasRect() const;
    /// The laid-out rectangle in screen pixels (origin lower-left, y up, as touches report).
    Rect ScreenRect() const;
    /// Where the pivot is, in screen pixels.
    glm::vec2 ScreenPosition() const;
    /// Moves the element so that its pivot lands on `screenPixels` (changes anchoredPosition).
    void SetScreenPosition(glm::vec2 screenPixels);
    bool ContainsScreenPoint(glm::vec2 screenPixels) const { return ScreenRect().Contains(screenPixels); }

    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    /// Fills the parent's rectangle exactly.
    void SetStretch();
    /// Lower-left corner relative to the lower-left anchor.
    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    /// Upper-right corner relative to the upper-right anchor.
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);

    /// The canvas the element is drawn by (the nearest one above it), or null.
    Canvas* canvas() const;
};

}  // namespace engine
