/*
 * Turns an image into at most one draw command. A colour without alpha, an empty rectangle or a
 * zero fill adds nothing. Linear fills also narrow the visible rectangle and the uv range, while
 * radial fills pass on only their settings.
 */
#include "platform/ui/Image.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/CanvasDrawList.h"
#include "platform/ui/LayoutFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {

RS_DEFINE(Image, "engine") {
    type.Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("cornerRadius", &Image::cornerRadius)
        .Method("SetFillAmount", &Image::SetFillAmount);
}

// Clamps on reading too, because the registered field is fillAmount_ itself and so does not go
// through SetFillAmount.
float Image::fillAmount() const {
    return std::isfinite(fillAmount_) ? std::clamp(fillAmount_, 0.0f, 1.0f) : 0.0f;
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::AppendDrawCommands(CanvasDrawList& list, const LayoutFrame& frame) const {
    const Color drawn = DrawColor();
    const Rect rect = frame.ScreenRect();
    if (drawn.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    const bool filled = type == Type::Filled;
    const float amount = fillAmount();
    if (filled && amount <= 0.0f) return;

    CanvasDrawCommand& command =
        list.Add(CanvasDrawKind::Image, GetSceneObject().GetInstanceID(), rect, drawn);
    list.SetName(command, activeSprite());
    command.preserveAspect = preserveAspect;
    // One radius serves both axes, so the smaller scale counts: radius 10 at 2 pixels per unit and
    // scale (1, 0.5) gives 10 pixels.
    command.cornerRadius =
        cornerRadius * frame.pixelsPerUnit * std::min(std::abs(frame.scale.x), std::abs(frame.scale.y));
    if (!filled) return;
    command.filled = true;
    command.fillMethod = fillMethod;
    command.fillAmount = amount;
    command.fillOrigin = fillOrigin;
    command.fillClockwise = fillClockwise;
    if (fillMethod == FillMethod::Radial360) return;

    // A linear fill shows a slice of the rectangle, from the origin edge.
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    const bool fromFarEdge = fillOrigin == 1;
    glm::vec2 lo = rect.min(), hi = rect.max();
    glm::vec2 uvLo(0.0f), uvHi(1.0f);
    // Rectangle and uv lose the same share, so the sprite is cropped, not squeezed: width 200 at
    // amount 0.25 from the right keeps the last 50 pixels and uv 0.75 to 1.
    if (fromFarEdge) {
        lo[axis] = hi[axis] - rect.size()[axis] * amount;
        uvLo[axis] = 1.0f - amount;
    } else {
        hi[axis] = lo[axis] + rect.size()[axis] * amount;
        uvHi[axis] = amount;
    }
    command.visibleRect = Rect::FromCorners(lo, hi);
    command.uv = Rect::FromCorners(uvLo, uvHi);
}

}  // namespace engine
