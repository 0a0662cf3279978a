#pragma once
// The screen-space 2D layer: what the UI toolkit asks the renderer to draw, in reference
// pixels (origin top-left, y down; the canvas is stretched over the whole drawable).
// Commands draw in submission order; PushClip/PopClip clip everything in between.

#include "platform/render/SpriteId.h"
#include "platform/render/TextStyle.h"
#include "platform/render/TextureId.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct UiRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

/// Partial drawing for progress bars and cool-downs.
enum class UiFillMode : std::uint8_t { None, Horizontal, Vertical, Radial };

struct UiFill {
    UiFillMode mode = UiFillMode::None;
    float amount = 1.0f;  ///< 0..1.
    /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial: 0 bottom, 1 right, 2 top (12 o'clock), 3 left.
    int origin = 0;
    bool clockwise = true;  ///< Radial only.
};

struct UiRectStyle {
    glm::vec4 color{1.0f};
    float cornerRadius = 0.0f;
    float outlineWidth = 0.0f;  ///< Drawn inside the rectangle's edge.
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float softness = 0.0f;  ///< Blurs the edge over this many pixels (soft shadows).
    UiFill fill;
};

struct UiImageStyle {
    glm::vec4 tint{1.0f};
    UiFill fill;
    float rotationDegrees = 0.0f;          ///< Clockwise about the rectangle's centre.
    bool sliced = false;                   ///< Nine-slice with the sprite's own border (keeps corners round).
    float sliceScale = 1.0f;               ///< Border size on screen relative to the sprite's pixels.
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  ///< Sub-rectangle of a texture image (Image only).
};

enum class UiCommandKind : std::uint8_t { Rect, Sprite, Image, Text, PushClip, PopClip };

/// One recorded command; text and sprite names live in the list's string arena.
struct UiCommand {
    UiCommandKind kind = UiCommandKind::Rect;
    UiRect rect;
    UiRectStyle rectStyle;    // Rect.
    UiImageStyle imageStyle;  // Sprite, Image.
    TextStyle textStyle;      // Text.
    SpriteId sprite;
    TextureId texture;
    std::uint32_t stringOffset = 0, stringLength = 0;  // Text, or sprite name when `sprite` is unset.
};

class UiDrawList {
public:
    /// Empties the list, keeping its memory.
    void Clear();
    /// The reference-pixel size mapped onto the whole drawable (default 540 x 960).
    void SetCanvasSize(glm::vec2 size) { canvasSize_ = size; }
    glm::vec2 CanvasSize() const { return canvasSize_; }

    void Rect(const UiRect& rect, const UiRectStyle& style);
    void Rect(const UiRect& rect, glm::vec4 color, float cornerRadius = 0.0f);
    /// A sprite of the atlas by name ("coin", "hand", ...); unknown names draw nothing.
    void Sprite(const UiRect& rect, std::string_view name, const UiImageStyle& style = {});
    void Sprite(const UiRect& rect, SpriteId sprite, const UiImageStyle& style = {});
    /// A loaded texture image.
    void Image(const UiRect& rect, TextureId texture, const UiImageStyle& style = {});
    /// UTF-8 text placed in `rect` according to the style's alignment.
    void Text(const UiRect& rect, std::string_view text, const TextStyle& style);
    /// Clips the following commands to `rect` (intersected with the current clip).
    void PushClip(const UiRect& rect);
    void PopClip();

    const std::vector<UiCommand>& Commands() const { return commands_; }
    std::string_view StringOf(const UiCommand& command) const {
        return std::string_view(strings_).substr(command.stringOffset, command.stringLength);
    }

private:
    void StoreString(UiCommand& command, std::string_view text);

    glm::vec2 canvasSize_{540.0f, 960.0f};
    std::vector<UiCommand> commands_;
    std::string strings_;
};

}  // namespace engine
