/*
 * Answers where an element is by computing a new LayoutFrame on each call, and moves or resizes it
 * by editing its layout fields, so a change shows in the next query.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutFrame.h"

namespace engine {

RS_DEFINE(RectTransform, "engine") {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

RectTransform& RectTransform::EnsureOn(SceneObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return *object.AddComponent<RectTransform>();
}

Rect RectTransform::CanvasRect() const {
    return LayoutFrame::Of(GetSceneObject()).CanvasRect();
}

Rect RectTransform::ScreenRect() const {
    return LayoutFrame::Of(GetSceneObject()).ScreenRect();
}

glm::vec2 RectTransform::ScreenPosition() const {
    const LayoutFrame frame = LayoutFrame::Of(GetSceneObject());
    return frame.ToCanvas(frame.rect.min() + frame.rect.size() * pivot) * frame.pixelsPerUnit;
}

void RectTransform::SetScreenPosition(glm::vec2 screenPixels) {
    const LayoutFrame parent = LayoutFrame::ParentOf(GetSceneObject());
    const LayoutFrame own = parent.Child(*this);
    const glm::vec2 pivotAt = own.rect.min() + own.rect.size() * pivot;
    // The pivot is the fixed point of the element's own scale, so it moves with the parent frame only.
    const glm::vec2 target = parent.ScreenToLayout(screenPixels);
    const glm::vec2 move(GetTransform().localPosition().x, GetTransform().localPosition().y);
    // Adds the gap to the present pivot in the parent's layout units: target 300 with pivotAt 220
    // and move 30 adds 50. The move counts because Child applies it on top of the rectangle.
    anchoredPosition += target - (pivotAt + move);
}

void RectTransform::SetStretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
    const glm::vec2 change = value - offsetMin();
    sizeDelta -= change;
    // The shift holds the upper-right corner still: with pivot 0.5 and change 10, the smaller size
    // pulls that edge in by 5 and the position pushes it back by 5.
    anchoredPosition += change * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 change = value - offsetMax();
    sizeDelta += change;
    // Mirror case: growth of 10 at pivot 0.5 lowers the lower edge by 5, and the shift of 5
    // restores it.
    anchoredPosition += change * pivot;
}

Canvas* RectTransform::canvas() const {
    return GetSceneObject().GetComponentInParent<Canvas>();
}

}  // namespace engine
