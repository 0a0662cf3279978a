/*
 * Draws a named texture, or the part of it that uvRect selects, as one command over the whole
 * rectangle. Nothing is added when the drawn colour has no alpha or the rectangle no area.
 */
#include "platform/ui/RawImage.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/CanvasDrawList.h"
#include "platform/ui/LayoutFrame.h"

namespace engine {

RS_DEFINE(RawImage, "engine") {
    type.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

void RawImage::AppendDrawCommands(CanvasDrawList& list, const LayoutFrame& frame) const {
    const Color drawn = DrawColor();
    const Rect rect = frame.ScreenRect();
    if (drawn.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    CanvasDrawCommand& command =
        list.Add(CanvasDrawKind::RawImage, GetSceneObject().GetInstanceID(), rect, drawn);
    list.SetName(command, texture);
    command.uv = uvRect;
}

}  // namespace engine
