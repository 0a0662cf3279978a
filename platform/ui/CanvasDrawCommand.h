#pragma once
// One thing to draw, in screen pixels (origin lower-left, y up; a top-left backend flips y
// with the list's screen height). Names and texts live in the list's string arena.

#include "platform/base/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAnchor.h"

#include <cstdint>

namespace engine {

enum class CanvasDrawKind : std::uint8_t { Image, RawImage, Text };

struct CanvasDrawCommand {
    CanvasDrawKind kind = CanvasDrawKind::Image;
    /// Instance id of the scene object that holds the graphic.
    int objectId = 0;
    /// The element's rectangle.
    Rect rect;
    /// Final colour: the graphic's colour times its control's tint (text runs carry their own).
    Color color;
    /// Sprite (Image) or texture (RawImage) name; empty for a plain colour.
    std::uint32_t nameOffset = 0, nameLength = 0;

    // Image.
    bool filled = false;
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// The part of `rect` a horizontal or vertical fill leaves visible, and its share of the
    /// sprite or texture; the whole rectangle otherwise (radial fills are cut by the backend).
    Rect visibleRect;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    float cornerRadius = 0.0f;  ///< Pixels.
    bool preserveAspect = false;

    // Text.
    std::uint32_t firstRun = 0, runCount = 0;
    float fontSize = 0.0f;  ///< Pixels, the label's base size.
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
};

/// A stretch of a text command in one style.
struct CanvasTextRun {
    std::uint32_t textOffset = 0, textLength = 0;
    Color color;
    float fontSize = 0.0f;  ///< Pixels.
    bool bold = false;
};

}  // namespace engine
