/*
 * Lays text out in two passes over the same string. BreakLines fills lines_ with byte ranges and
 * widths in em units; Layout then scales these by the text size, picks the first baseline and
 * walks each range again to emit quads, while Measure takes only the extents. Both passes must
 * treat kerning and skipped characters alike, or the aligned widths would not match the glyphs
 * placed. lines_ is scratch space that each BreakLines call overwrites.
 */
#include "platform/render/TextLayout.h"

#include "platform/render/Utf8.h"

#include <algorithm>

namespace engine {

void TextLayout::BreakLines(FontFace& face, GlyphAtlas& atlas, std::string_view text, float wrapWidthEm) {
    lines_.clear();
    Line line;
    float pen = 0.0f;
    char32_t previous = 0;
    // The last space of the current line: where it can break.
    std::size_t spaceAt = std::string_view::npos, afterSpace = 0;
    float widthBeforeSpace = 0.0f, penAfterSpace = 0.0f;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t start = position;
        const char32_t c = Utf8::Next(text, position);
        // The newline belongs to neither line: the old range stops before it and the new one
        // begins after it. Clearing previous and spaceAt keeps kerning and break points from
        // reaching across.
        if (c == '\n') {
            line.end = start;
            line.width = pen;
            lines_.push_back(line);
            line = Line{position, position, 0.0f};
            pen = 0.0f;
            previous = 0;
            spaceAt = std::string_view::npos;
            continue;
        }
        if (c == '\r') continue;
        const Glyph& glyph = face.Get(c, atlas);
        const float kern = previous ? face.Kerning(previous, c) : 0.0f;
        // Only a non-space character can force a break, so trailing spaces may overhang, and a
        // word with no space before it runs past the limit. With 1 em characters, no kerning and a
        // limit of 5, "abc def" breaks at 'e': the line ends at byte 3 with width 3 and the next
        // begins at byte 4.
        if (wrapWidthEm > 0.0f && c != ' ' && pen + kern + glyph.advance > wrapWidthEm &&
            spaceAt != std::string_view::npos) {
            line.end = spaceAt;
            line.width = widthBeforeSpace;
            lines_.push_back(line);
            line = Line{afterSpace, afterSpace, 0.0f};
            // The part of the word already measured moves to the new line. In that example pen
            // goes from 5 to 1, the width of 'd'.
            pen -= penAfterSpace;
            spaceAt = std::string_view::npos;
        }
        if (c == ' ') {
            spaceAt = start;
            widthBeforeSpace = pen;
            afterSpace = position;
            penAfterSpace = pen + kern + glyph.advance;
        }
        pen += kern + glyph.advance;
        previous = c;
    }
    // The last line is stored even when empty, so lines_.size() - 1 in the callers cannot wrap
    // around.
    line.end = text.size();
    line.width = pen;
    lines_.push_back(line);
}

void TextLayout::Layout(FontFace& face, GlyphAtlas& atlas, std::string_view text, const TextStyle& style,
                        glm::vec2 origin, glm::vec2 size, std::vector<LaidOutGlyph>& out) {
    if (text.empty() || style.size <= 0.0f) return;
    const float em = style.size;
    // A width of 0 turns wrapping off, so a zero-width anchor box keeps its text unwrapped.
    BreakLines(face, atlas, text, style.wrap ? size.x / em : 0.0f);
    const float lineHeight = face.LineHeight() * em * style.lineSpacing;
    const float extraLines = static_cast<float>(lines_.size() - 1) * lineHeight;
    float baseline = 0.0f;
    switch (style.verticalAlign) {
        case TextVerticalAlign::Top:
            baseline = origin.y + face.Ascent() * em;
            break;
        // With capitals 20 high and one extra line of 40, the first baseline is 10 above the
        // centre and the second 30 below, so the capitals span -30 to 30.
        case TextVerticalAlign::Middle:
            // Centre the capitals: they are what the eye reads as the text's body.
            baseline = origin.y + size.y * 0.5f + (face.CapHeight() * em - extraLines) * 0.5f;
            break;
        case TextVerticalAlign::Bottom:
            baseline = origin.y + size.y + face.Descent() * em - extraLines;
            break;
    }
    for (const Line& line : lines_) {
        float pen = origin.x;
        const float width = line.width * em;
        // In a zero-width box this moves the pen left by half the line's width.
        if (style.align == TextAlign::Center) pen += (size.x - width) * 0.5f;
        if (style.align == TextAlign::Right) pen += size.x - width;
        char32_t previous = 0;
        std::size_t position = line.begin;
        while (position < line.end) {
            const char32_t c = Utf8::Next(text, position);
            if (c == '\r') continue;
            const Glyph& glyph = face.Get(c, atlas);
            if (previous) pen += face.Kerning(previous, c) * em;
            // Glyphs without an image, such as a space may be, produce no quad but still advance
            // the pen.
            if (glyph.visible) {
                out.push_back({glm::vec2(pen + glyph.offset.x * em, baseline + glyph.offset.y * em),
                               glyph.size * em, glyph.uv});
            }
            pen += glyph.advance * em;
            previous = c;
        }
        baseline += lineHeight;
    }
}

glm::vec2 TextLayout::Measure(FontFace& face, GlyphAtlas& atlas, std::string_view text,
                              const TextStyle& style, float wrapWidth) {
    if (text.empty() || style.size <= 0.0f) return {0.0f, 0.0f};
    const float em = style.size;
    BreakLines(face, atlas, text, style.wrap ? wrapWidth / em : 0.0f);
    float width = 0.0f;
    for (const Line& line : lines_) width = std::max(width, line.width);
    const float lineHeight = face.LineHeight() * em * style.lineSpacing;
    return {width * em,
            static_cast<float>(lines_.size() - 1) * lineHeight + (face.Ascent() - face.Descent()) * em};
}

}  // namespace engine
