#pragma once
// Turns a UiDrawList into quad records for the one UI shader (rounded rectangles, sprites,
// glyphs and images share it), keeping submission order. A new batch starts only where the
// clip rectangle or the image texture changes.

#include "platform/render/FontLibrary.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/render/UiDrawList.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

/// What the UI shader reads per quad (112 bytes).
struct UiQuadData {
    glm::vec4 rect{0.0f};  ///< x, y, width, height in reference pixels (y down).
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 color{1.0f};  ///< Straight alpha.
    glm::vec4 outlineColor{0.0f};
    glm::vec4 shape{0.0f};  ///< x: kind, y: corner radius | glyph threshold, z: outline width | glyph outline
                            ///< threshold, w: softness.
    glm::vec4 fill{
        0.0f};  ///< x: fill mode, y: amount, z: rotation (radians), w: origin + 4 if anticlockwise.
    glm::vec4 slice{0.0f};  ///< x: border on screen, y/z: border in uv; 0 for plain stretching.
};

enum class UiQuadKind : int { Rect = 0, Sprite = 1, Glyph = 2, Image = 3 };

struct UiBatch {
    std::uint32_t first = 0, count = 0;
    bool clipped = false;
    UiRect clip;        ///< In reference pixels.
    TextureId texture;  ///< The image texture its Image quads use.
};

class UiBatcher {
public:
    /// `fonts` may be null (no font installed): text is then skipped.
    void Build(const UiDrawList& list, const SpriteAtlas& sprites, FontLibrary* fonts);

    const std::vector<UiQuadData>& Quads() const { return quads_; }
    const std::vector<UiBatch>& Batches() const { return batches_; }

private:
    void AddText(const UiDrawList& list, const UiCommand& command, FontLibrary& fonts);
    UiBatch& CurrentBatch();

    std::vector<UiQuadData> quads_;
    std::vector<UiBatch> batches_;
    std::vector<UiRect> clips_;
    std::vector<LaidOutGlyph> laidOut_;
    TextLayout layout_;
    bool clipChanged_ = false;
};

}  // namespace engine
