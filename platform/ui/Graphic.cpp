/*
 * Supplies what drawable elements share: a RectTransform added on Awake when missing, the canvas
 * looked up through the parents on each call, and the drawn colour.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutFrame.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RS_DEFINE(Graphic, "engine") {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() {
    RectTransform::EnsureOn(GetSceneObject());
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

// Channels multiply, alpha included: colour alpha 0.5 under tint alpha 0.5 draws at 0.25.
Color Graphic::DrawColor() const {
    return Color(color.r * transitionTint_.r, color.g * transitionTint_.g, color.b * transitionTint_.b,
                 color.a * transitionTint_.a);
}

bool Graphic::HitTest(glm::vec2 screenPoint, const LayoutFrame& frame) const {
    return frame.ScreenRect().Contains(screenPoint);
}

}  // namespace engine
