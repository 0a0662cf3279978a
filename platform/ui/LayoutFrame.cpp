/*
 * Finds where an element's rectangle lies by walking up to the outermost canvas and building
 * frames back down, one Child step per RectTransform. Each frame pairs a layout rectangle with the
 * scale and offset that lead to canvas units, and pixelsPerUnit leads on to pixels. Without a
 * canvas above, the chain starts from the default-scaled screen.
 */
#include "platform/ui/LayoutFrame.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasTraversal.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace engine {
namespace {

/// The outermost canvas object above (or at) `object`: the screen-filling root of its layout.
const SceneObject* OutermostCanvasObject(const SceneObject& object) {
    const SceneObject* found = nullptr;
    // Later finds overwrite earlier ones on the way up, so a nested canvas does not start a layout
    // of its own.
    for (const SceneObject* o = &object; o; o = o->parentObject())
        if (CanvasTraversal::Find<Canvas>(*o)) found = o;
    return found;
}

// Recursion stops at the canvas object, whose own RectTransform is not applied. An object without
// a RectTransform passes on its parent's frame unchanged.
LayoutFrame FrameBelow(const SceneObject& object, const SceneObject* canvasObject) {
    if (&object == canvasObject) return LayoutFrame::ForCanvas(*CanvasTraversal::Find<Canvas>(object));
    const LayoutFrame parent =
        object.parentObject() ? FrameBelow(*object.parentObject(), canvasObject) : LayoutFrame::ForScreen();
    const RectTransform* rt = CanvasTraversal::Find<RectTransform>(object);
    return rt ? parent.Child(*rt) : parent;
}

}  // namespace

Rect LayoutFrame::CanvasRect() const {
    // A negative scale swaps the mapped corners; FromCorners orders them again, so the size stays
    // positive.
    return Rect::FromCorners(ToCanvas(rect.min()), ToCanvas(rect.max()));
}

Rect LayoutFrame::ScreenRect() const {
    const Rect c = CanvasRect();
    return Rect(c.x * pixelsPerUnit, c.y * pixelsPerUnit, c.width * pixelsPerUnit, c.height * pixelsPerUnit);
}

// Inverts ToCanvas after dividing out the pixels: at 2 pixels per unit, scale 2 and offset 10,
// pixel 100 becomes 50, then 20. An axis with zero scale yields 0 instead of dividing.
glm::vec2 LayoutFrame::ScreenToLayout(glm::vec2 screenPixels) const {
    const glm::vec2 canvas = screenPixels / (pixelsPerUnit != 0.0f ? pixelsPerUnit : 1.0f);
    glm::vec2 out;
    for (int axis = 0; axis < 2; ++axis)
        out[axis] = scale[axis] != 0.0f ? (canvas[axis] - offset[axis]) / scale[axis] : 0.0f;
    return out;
}

// On one axis, a parent from 0 to 400 with both anchors and the pivot at 0.5, sizeDelta 100 and
// anchoredPosition 20 gives pivotAt 220 and a rectangle from 170 to 270.
LayoutFrame LayoutFrame::Child(const RectTransform& child) const {
    const glm::vec2 parentMin = rect.min();
    const glm::vec2 parentSize = rect.size();
    const glm::vec2 anchorLo = parentMin + child.anchorMin * parentSize;
    const glm::vec2 anchorHi = parentMin + child.anchorMax * parentSize;
    const glm::vec2 size = (anchorHi - anchorLo) + child.sizeDelta;
    const glm::vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * child.pivot + child.anchoredPosition;

    LayoutFrame frame;
    frame.rect = Rect(pivotAt.x - size.x * child.pivot.x, pivotAt.y - size.y * child.pivot.y, size.x, size.y);
    frame.pixelsPerUnit = pixelsPerUnit;

    // The Transform's local offset and scale act about the pivot:
    //   parent-space = pivotAt + move + k * (local - pivotAt).
    const Transform& transform = child.GetTransform();
    const glm::vec2 k(transform.localScale().x, transform.localScale().y);
    const glm::vec2 move(transform.localPosition().x, transform.localPosition().y);
    frame.scale = scale * k;
    // Puts the pivot formula inside the parent's map. With an identity parent, k 2, no move and
    // pivotAt 220, the offset is -220, so 220 stays put and 170 maps to 120.
    frame.offset = scale * (pivotAt + move - k * pivotAt) + offset;
    return frame;
}

LayoutFrame LayoutFrame::ForCanvas(const Canvas& canvas) {
    LayoutFrame frame;
    frame.pixelsPerUnit = canvas.ScaleFactor();
    const glm::vec2 size = canvas.CanvasSize();
    frame.rect = Rect(0.0f, 0.0f, size.x, size.y);
    return frame;
}

LayoutFrame LayoutFrame::ForScreen() {
    LayoutFrame frame;
    const glm::vec2 screen = Canvas::ScreenSize();
    frame.pixelsPerUnit =
        Canvas::ComputeScaleFactor(screen, Canvas::kDefaultReferenceResolution, Canvas::kDefaultMatch);
    frame.rect = Rect(0.0f, 0.0f, screen.x / frame.pixelsPerUnit, screen.y / frame.pixelsPerUnit);
    return frame;
}

LayoutFrame LayoutFrame::Of(const SceneObject& object) {
    return FrameBelow(object, OutermostCanvasObject(object));
}

LayoutFrame LayoutFrame::ParentOf(const SceneObject& object) {
    const SceneObject* canvasObject = OutermostCanvasObject(object);
    if (&object == canvasObject) return ForCanvas(*CanvasTraversal::Find<Canvas>(object));
    return object.parentObject() ? FrameBelow(*object.parentObject(), canvasObject) : ForScreen();
}

}  // namespace engine
