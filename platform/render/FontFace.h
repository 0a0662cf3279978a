#pragma once
// One font file (TrueType or OpenType) read with stb_truetype. Glyphs are baked on first
// use as distance fields into a shared GlyphAtlas. All metrics are in em units (size 1).

#include "platform/render/GlyphAtlas.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace engine {

/// A baked glyph. Offsets are from the pen position on the baseline, y pointing down.
struct Glyph {
    float advance = 0.0f;
    glm::vec2 offset{0.0f};  ///< Top-left corner of the quad.
    glm::vec2 size{0.0f};    ///< Quad size (includes the distance-field margin).
    glm::vec4 uv{0.0f};      ///< (u0, v0, u1, v1) in the atlas.
    bool visible = false;    ///< False for spaces and glyphs that did not fit in the atlas.
};

class FontFace {
public:
    /// Em size, in pixels, glyphs are baked at.
    static constexpr float kBakeEm = 48.0f;
    /// Distance-field margin around each glyph, in baked pixels: the largest outline or bold offset.
    static constexpr int kPadding = 8;
    /// The distance the field spans from the edge to 0 (or 255), in em units.
    static constexpr float DistanceRange() { return static_cast<float>(kPadding) / kBakeEm; }

    /// Reads a font file; null with a message in `error` when it is missing or not a font.
    static std::unique_ptr<FontFace> Load(const std::string& path, std::string* error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// The glyph for `codepoint`, baked into `atlas` on first use. A character the font
    /// lacks shows as U+FFFD or '?'.
    const Glyph& Get(char32_t codepoint, GlyphAtlas& atlas);
    /// Extra advance between two characters (usually negative).
    float Kerning(char32_t left, char32_t right) const;

    float Ascent() const { return ascent_; }    ///< Above the baseline, positive.
    float Descent() const { return descent_; }  ///< Below the baseline, negative.
    float LineHeight() const { return ascent_ - descent_ + lineGap_; }
    float CapHeight() const { return capHeight_; }
    const std::string& Path() const { return path_; }

private:
    FontFace() = default;
    Glyph Bake(char32_t codepoint, GlyphAtlas& atlas) const;

    std::string path_;
    std::vector<unsigned char> bytes_;
    std::unique_ptr<stbtt_fontinfo> info_;
    float scale_ = 1.0f;  // Font units to baked pixels.
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0.0f, capHeight_ = 0.7f;
    std::array<Glyph, 256> latin1_{};
    std::array<bool, 256> latin1Baked_{};
    std::unordered_map<char32_t, Glyph> others_;
};

}  // namespace engine
