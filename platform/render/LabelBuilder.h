#pragma once
// Lays out the frame's 3D text labels into one glyph record each, so every label of the
// frame draws in one call (two when some labels stay on top of the scene).

#include "platform/render/FontLibrary.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/TextLayout.h"

#include <glm/vec4.hpp>

#include <vector>

namespace engine {

/// What the label shader reads per glyph (112 bytes).
struct LabelGlyphData {
    glm::vec4 origin{0.0f};  ///< xyz label centre, w: outline threshold (0.5 for none).
    glm::vec4 right{0.0f};   ///< World vector of one em along the text.
    glm::vec4 up{0.0f};      ///< World vector of one em up the text.
    glm::vec4 rect{0.0f};    ///< Glyph quad in em: x, y (down), width, height.
    glm::vec4 uv{0.0f};
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.0f};
};

class LabelBuilder {
public:
    /// `cameraRight` and `cameraUp` orient the camera-facing labels.
    void Build(const std::vector<TextLabel3D>& labels, FontLibrary* fonts, glm::vec3 cameraRight,
               glm::vec3 cameraUp);

    const std::vector<LabelGlyphData>& Glyphs() const { return glyphs_; }
    /// Glyphs [0, DepthTestedCount()) are depth tested; the rest draw on top.
    std::size_t DepthTestedCount() const { return depthTested_; }

private:
    void AddLabel(const TextLabel3D& label, FontLibrary& fonts, glm::vec3 cameraRight, glm::vec3 cameraUp);

    std::vector<LabelGlyphData> glyphs_;
    std::vector<LaidOutGlyph> laidOut_;
    TextLayout layout_;
    std::size_t depthTested_ = 0;
};

}  // namespace engine
