/*
 * Loads a font into memory and turns its characters into distance-field glyphs on demand. Load
 * reads the file and converts the font-wide metrics to em units; Get then serves glyphs from a
 * cache and calls Bake on a miss. Bake rasterises the outline at four times the baked size,
 * reduces it through DistanceField, and stores the result in the caller's atlas. The cached
 * texture coordinates refer to the atlas passed on that first request, so a face should stay with
 * one atlas.
 */
#include "platform/render/FontFace.h"

#include "platform/render/DistanceField.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Glyphs are rasterised at this many times the baked size, then reduced to a distance field.
constexpr int kSupersample = 4;

}  // namespace

std::unique_ptr<FontFace> FontFace::Load(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = "cannot open font file '" + path + "'";
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace());
    face->path_ = path;
    // stb_truetype keeps a pointer into this buffer instead of copying it, so the bytes must stay
    // unchanged for as long as info_ is used.
    face->bytes_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    face->info_ = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(face->bytes_.data(), 0);
    if (face->bytes_.size() < 12 || offset < 0 ||
        !stbtt_InitFont(face->info_.get(), face->bytes_.data(), offset)) {
        if (error) *error = "'" + path + "' is not a font stb_truetype can read";
        return nullptr;
    }
    face->scale_ = stbtt_ScaleForMappingEmToPixels(face->info_.get(), kBakeEm);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(face->info_.get(), &ascent, &descent, &lineGap);
    // Font units to em: with 1000 units per em, scale_ is 0.048 and toEm is 0.001, so an ascent of
    // 800 becomes 0.8.
    const float toEm = face->scale_ / kBakeEm;
    face->ascent_ = static_cast<float>(ascent) * toEm;
    face->descent_ = static_cast<float>(descent) * toEm;
    face->lineGap_ = static_cast<float>(lineGap) * toEm;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The top of a capital H serves as the cap height; if no box is returned, the default of 0.7
    // stands.
    if (stbtt_GetCodepointBox(face->info_.get(), 'H', &x0, &y0, &x1, &y1))
        face->capHeight_ = static_cast<float>(y1) * toEm;
    return face;
}

// Defined here because destroying info_ needs the complete stbtt_fontinfo type, which the header
// only declares.
FontFace::~FontFace() = default;

// The returned reference stays valid for the life of the face: the array never moves, and
// unordered_map keeps its elements in place when it rehashes. A glyph that found no room in the
// atlas is cached too, so it is not tried again.
const Glyph& FontFace::Get(char32_t codepoint, GlyphAtlas& atlas) {
    if (codepoint < 256) {
        if (!latin1Baked_[codepoint]) {
            latin1_[codepoint] = Bake(codepoint, atlas);
            latin1Baked_[codepoint] = true;
        }
        return latin1_[codepoint];
    }
    auto found = others_.find(codepoint);
    if (found != others_.end()) return found->second;
    return others_.emplace(codepoint, Bake(codepoint, atlas)).first->second;
}

float FontFace::Kerning(char32_t left, char32_t right) const {
    const int advance =
        stbtt_GetCodepointKernAdvance(info_.get(), static_cast<int>(left), static_cast<int>(right));
    return static_cast<float>(advance) * scale_ / kBakeEm;
}

Glyph FontFace::Bake(char32_t codepoint, GlyphAtlas& atlas) const {
    int glyphIndex = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint));
    // Index 0 means the font has no such character. Control characters and the space skip the
    // fallback; if U+FFFD and '?' are missing as well, index 0 is used.
    if (glyphIndex == 0 && codepoint > ' ') {
        glyphIndex = stbtt_FindGlyphIndex(info_.get(), 0xFFFD);
        if (glyphIndex == 0) glyphIndex = stbtt_FindGlyphIndex(info_.get(), '?');
    }
    Glyph glyph;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyphIndex, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * scale_ / kBakeEm;
    // Blank glyphs such as the space keep their advance but take no atlas room.
    if (stbtt_IsGlyphEmpty(info_.get(), glyphIndex)) return glyph;

    // Rasterise large with the distance-field margin, then reduce.
    const float bigScale = scale_ * kSupersample;
    int gx0 = 0, gy0 = 0, gx1 = 0, gy1 = 0;
    stbtt_GetGlyphBitmapBox(info_.get(), glyphIndex, bigScale, bigScale, &gx0, &gy0, &gx1, &gy1);
    // Grow the box by the margin and align it to whole output pixels, so the reduction
    // keeps the glyph's placement exact.
    const int margin = kPadding * kSupersample;
    // Integer division would round negative coordinates towards zero and clip the glyph: -5 must
    // become -8, not -4.
    const auto floorTo = [](int v) {
        return static_cast<int>(std::floor(static_cast<float>(v) / kSupersample)) * kSupersample;
    };
    const auto ceilTo = [](int v) {
        return static_cast<int>(std::ceil(static_cast<float>(v) / kSupersample)) * kSupersample;
    };
    // For gx0 = -5 and gx1 = 70 the box runs from -8 - 32 = -40 to 72 + 32 = 104, which is 144
    // wide, or 36 output pixels.
    const int x0 = floorTo(gx0) - margin, y0 = floorTo(gy0) - margin;
    const int x1 = ceilTo(gx1) + margin, y1 = ceilTo(gy1) + margin;
    const int bigWidth = x1 - x0, bigHeight = y1 - y0;
    std::vector<std::uint8_t> coverage(
        static_cast<std::size_t>(bigWidth) * static_cast<std::size_t>(bigHeight), 0);
    // The start pointer skips the margin, and the full bitmap width is the row stride, so the
    // glyph lands inside the enlarged box.
    stbtt_MakeGlyphBitmap(
        info_.get(),
        coverage.data() + static_cast<std::size_t>(gy0 - y0) * bigWidth + static_cast<std::size_t>(gx0 - x0),
        gx1 - gx0, gy1 - gy0, bigWidth, bigScale, bigScale, glyphIndex);
    const std::vector<std::uint8_t> field = DistanceField::FromCoverage(
        coverage.data(), bigWidth, bigHeight, kSupersample, static_cast<float>(kPadding));
    const int width = bigWidth / kSupersample, height = bigHeight / kSupersample;
    const auto region = atlas.Allocate(width, height);
    if (!region) return glyph;  // Atlas full: the character is skipped, the text goes on.
    atlas.Write(*region, field.data());
    glyph.visible = true;
    // x0 is in supersampled pixels, hence the division by 48 * 4 = 192, while width is already
    // reduced and is divided by 48. In the example above, the offset is -0.21 em and the size 0.75
    // em.
    glyph.offset = glm::vec2(static_cast<float>(x0), static_cast<float>(y0)) / (kBakeEm * kSupersample);
    glyph.size = glm::vec2(static_cast<float>(width), static_cast<float>(height)) / kBakeEm;
    glyph.uv = glm::vec4(static_cast<float>(region->x) / atlas.Width(),
                         static_cast<float>(region->y) / atlas.Height(),
                         static_cast<float>(region->x + width) / atlas.Width(),
                         static_cast<float>(region->y + height) / atlas.Height());
    return glyph;
}

}  // namespace engine
