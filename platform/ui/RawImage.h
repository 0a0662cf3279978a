#pragma once
// A texture (by name) drawn into the rectangle, or a part of it chosen by `uvRect`.

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

#include <string>

namespace engine {

class RawImage : public Graphic {
    RS_OBJECT(RawImage, Graphic)
public:
    /// Texture name; empty draws a plain rectangle in `color`.
    std::string texture;
    /// The part of the texture shown, 0..1 on each axis.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void AppendDrawCommands(CanvasDrawList& list, const LayoutFrame& frame) const override;
};

}  // namespace engine
