#pragma once
// The game's text faces (a regular and a bold weight of one family) and their glyph atlas.
// CPU only, so headless code can measure text the way the renderer will draw it.

#include "platform/render/FontFace.h"
#include "platform/render/GlyphAtlas.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A family to try, with the fontconfig style names of its two weights.
struct FontChoice {
    std::string family;
    std::string regularStyle;
    std::string boldStyle;
    std::string package;  ///< The Debian package that installs it, for the error message.
};

class FontLibrary {
public:
    /// Rounded, friendly families first; DejaVu Sans (always installed with the game) last.
    static std::vector<FontChoice> DefaultChoices();
    /// Loads the first family of `choices` whose two weights are installed. Null with a
    /// message naming the packages to install when none is.
    static std::unique_ptr<FontLibrary> Create(const std::vector<FontChoice>& choices, std::string* error);
    /// Loads two font files directly.
    static std::unique_ptr<FontLibrary> FromFiles(const std::string& regularPath, const std::string& boldPath,
                                                  std::string* error);

    FontFace& Face(bool bold) { return bold ? *bold_ : *regular_; }
    GlyphAtlas& Atlas() { return atlas_; }
    const std::string& Family() const { return family_; }

    /// Bakes the printable ASCII range of both weights, so the first frames do not stall.
    void Prebake();
    /// Width and height of `text` (lines split at '\n') at em size `size`.
    glm::vec2 Measure(std::string_view text, float size, bool bold);

private:
    FontLibrary() = default;

    std::string family_;
    std::unique_ptr<FontFace> regular_, bold_;
    GlyphAtlas atlas_;
};

}  // namespace engine
