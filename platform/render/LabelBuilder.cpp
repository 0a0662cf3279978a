/*
 * Turns text labels into a flat list of glyph records for instanced drawing. Build walks the
 * labels twice, depth-tested ones first, so one index splits the list into its two draw groups.
 * AddLabel lays the text out in em units and puts size and orientation into the two axis vectors,
 * which the glyphs of a label share.
 */
#include "platform/render/LabelBuilder.h"

#include <algorithm>

namespace engine {

void LabelBuilder::Build(const std::vector<TextLabel3D>& labels, FontLibrary* fonts, glm::vec3 cameraRight,
                         glm::vec3 cameraUp) {
    glyphs_.clear();
    depthTested_ = 0;
    if (!fonts) return;
    for (const TextLabel3D& label : labels)
        if (!label.alwaysOnTop) AddLabel(label, *fonts, cameraRight, cameraUp);
    depthTested_ = glyphs_.size();
    for (const TextLabel3D& label : labels)
        if (label.alwaysOnTop) AddLabel(label, *fonts, cameraRight, cameraUp);
}

void LabelBuilder::AddLabel(const TextLabel3D& label, FontLibrary& fonts, glm::vec3 cameraRight,
                            glm::vec3 cameraUp) {
    if (label.text.empty() || label.size <= 0.0f || label.color.a <= 0.0f) return;
    laidOut_.clear();
    TextStyle style;
    style.size = 1.0f;  // Lay out in em; the label's size scales the axes.
    style.bold = label.bold;
    layout_.Layout(fonts.Face(label.bold), fonts.Atlas(), label.text, style, glm::vec2(0.0f), glm::vec2(0.0f),
                   laidOut_);
    glm::vec3 right = cameraRight, up = cameraUp;
    if (label.facing == LabelFacing::Surface) {
        right = label.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
        up = label.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    }
    right *= label.size;
    up *= label.size;
    const float outline = std::clamp(label.outlineWidth, 0.0f, FontFace::DistanceRange() * 0.9f);
    // Maps the outline width to a field value below the 0.5 glyph edge. The widest outline, 0.9 of
    // the range, gives 0.5 - 0.45 = 0.05, still above the field's zero.
    const float threshold = 0.5f - outline / (2.0f * FontFace::DistanceRange());
    for (const LaidOutGlyph& g : laidOut_) {
        LabelGlyphData& d = glyphs_.emplace_back();
        d.origin = glm::vec4(label.position, threshold);
        d.right = glm::vec4(right, 0.0f);
        d.up = glm::vec4(up, 0.0f);
        d.rect = glm::vec4(g.position, g.size);
        d.uv = g.uv;
        d.color = label.color;
        // Without an outline both colours match, so the shader's mix gives the label colour at any
        // blend weight.
        d.outlineColor = outline > 0.0f ? label.outlineColor : label.color;
    }
}

}  // namespace engine
