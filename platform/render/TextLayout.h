#pragma once
// Places the glyphs of a UTF-8 string inside a rectangle: lines at '\n' (and at spaces
// when wrapping), kerning, horizontal and vertical alignment. Keeps its scratch space
// between calls, so laying out every label of every frame does not allocate.

#include "platform/render/FontFace.h"
#include "platform/render/TextStyle.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string_view>
#include <vector>

namespace engine {

/// One glyph quad, in the units of the box given to Layout (y down).
struct LaidOutGlyph {
    glm::vec2 position{0.0f};  ///< Top-left corner.
    glm::vec2 size{0.0f};
    glm::vec4 uv{0.0f};
};

class TextLayout {
public:
    /// Appends the glyph quads of `text` laid out in the box at `origin` of `size` to `out`.
    /// A zero-sized box works as an anchor point (centred text centres on it).
    void Layout(FontFace& face, GlyphAtlas& atlas, std::string_view text, const TextStyle& style,
                glm::vec2 origin, glm::vec2 size, std::vector<LaidOutGlyph>& out);
    /// Size the text takes; `wrapWidth` applies when style.wrap is set.
    glm::vec2 Measure(FontFace& face, GlyphAtlas& atlas, std::string_view text, const TextStyle& style,
                      float wrapWidth);

private:
    struct Line {
        std::size_t begin = 0, end = 0;  // Byte range in the text.
        float width = 0.0f;              // Em units.
    };
    void BreakLines(FontFace& face, GlyphAtlas& atlas, std::string_view text, float wrapWidthEm);

    std::vector<Line> lines_;
};

}  // namespace engine
