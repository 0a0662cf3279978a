/*
 * Walks a draw list once and turns it into a flat array of quads plus batches that each cover a
 * consecutive run of them. Clip commands change the clips_ stack and raise clipChanged_; the next
 * drawing command then opens a batch through CurrentBatch, so clip changes with nothing drawn
 * between them cost no batch. Rectangles, sprites and images add one quad each, while text goes
 * through TextLayout and adds one or two per visible glyph. Build clears the previous result
 * first, so earlier references to quads or batches must not be kept.
 */
#include "platform/render/UiBatcher.h"

#include <glm/trigonometric.hpp>

#include <algorithm>

namespace engine {

namespace {

// Rectangles that do not overlap give zero width or height rather than a negative size, so a clip
// nested in an empty one stays empty.
UiRect Intersect(const UiRect& a, const UiRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

glm::vec4 FillOf(const UiFill& fill, float rotationDegrees) {
    // Radial fills have four origins and the other modes two, so out-of-range values are clamped.
    // The direction is packed in by adding 4: radial origin 2 becomes 2 clockwise and 6
    // anticlockwise.
    const int origin = std::clamp(fill.origin, 0, fill.mode == UiFillMode::Radial ? 3 : 1);
    return {static_cast<float>(fill.mode), std::clamp(fill.amount, 0.0f, 1.0f), glm::radians(rotationDegrees),
            static_cast<float>(origin + (fill.clockwise ? 0 : 4))};
}

glm::vec4 RectOf(const UiRect& r) {
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

UiBatch& UiBatcher::CurrentBatch() {
    if (batches_.empty() || clipChanged_) {
        UiBatch batch;
        // The batch starts at the current end of quads_, so callers must fetch it before appending
        // their quad; otherwise that quad would fall outside its batch. The returned reference
        // holds only until batches_ next grows.
        batch.first = static_cast<std::uint32_t>(quads_.size());
        batch.clipped = !clips_.empty();
        if (batch.clipped) batch.clip = clips_.back();
        if (!batches_.empty() && batches_.back().count == 0)
            batches_.back() = batch;
        else
            batches_.push_back(batch);
        clipChanged_ = false;
    }
    return batches_.back();
}

void UiBatcher::Build(const UiDrawList& list, const SpriteAtlas& sprites, FontLibrary* fonts) {
    quads_.clear();
    batches_.clear();
    clips_.clear();
    clipChanged_ = false;
    for (const UiCommand& c : list.Commands()) {
        switch (c.kind) {
            case UiCommandKind::PushClip:
                // The stack stores clips already intersected with their parents, so the top alone
                // is the effective clip and a pop restores the outer one. Inside a clip covering x
                // 0 to 100, pushing x 80 to 150 leaves 80 to 100.
                clips_.push_back(clips_.empty() ? c.rect : Intersect(clips_.back(), c.rect));
                clipChanged_ = true;
                break;
            case UiCommandKind::PopClip:
                // A pop without a matching push is ignored and does not split the batch.
                if (!clips_.empty()) {
                    clips_.pop_back();
                    clipChanged_ = true;
                }
                break;
            case UiCommandKind::Rect: {
                const UiRectStyle& s = c.rectStyle;
                // A clear fill is still drawn when it has a visible outline; only a rectangle with
                // neither is dropped.
                if (s.color.a <= 0.0f && (s.outlineWidth <= 0.0f || s.outlineColor.a <= 0.0f)) break;
                UiBatch& batch = CurrentBatch();
                UiQuadData& q = quads_.emplace_back();
                q.rect = RectOf(c.rect);
                q.color = s.color;
                q.outlineColor = s.outlineColor;
                // Half the shorter side is the largest corner that fits: a 100 by 40 rectangle
                // asking for 30 gets 20.
                const float maxRadius = std::min(c.rect.width, c.rect.height) * 0.5f;
                q.shape = {static_cast<float>(UiQuadKind::Rect), std::clamp(s.cornerRadius, 0.0f, maxRadius),
                           std::max(0.0f, s.outlineWidth), std::max(0.0f, s.softness)};
                q.fill = FillOf(s.fill, 0.0f);
                ++batch.count;
                break;
            }
            case UiCommandKind::Sprite: {
                // An id takes precedence, and the name lookup is the fallback. The validity test
                // below matters because Info would answer an invalid id with the first sprite.
                const SpriteId id = c.sprite.Valid() ? c.sprite : sprites.Find(list.StringOf(c));
                if (!id.Valid()) break;
                const SpriteInfo& info = sprites.Info(id);
                const UiImageStyle& s = c.imageStyle;
                UiBatch& batch = CurrentBatch();
                UiQuadData& q = quads_.emplace_back();
                q.rect = RectOf(c.rect);
                q.uv = info.uv;
                q.color = s.tint;
                q.shape = {static_cast<float>(UiQuadKind::Sprite), 0.0f, 0.0f, 0.0f};
                q.fill = FillOf(s.fill, s.rotationDegrees);
                if (s.sliced && info.sliceBorder > 0.0f && info.size.x > 0 && info.size.y > 0) {
                    // Capped at half the box so that opposite borders cannot overlap on a small
                    // rectangle.
                    const float onScreen = std::min(
                        {info.sliceBorder * s.sliceScale, c.rect.width * 0.5f, c.rect.height * 0.5f});
                    // The border as a share of the sprite, scaled to its part of the atlas: a
                    // border of 12 on a sprite 48 wide takes a quarter of its uv width.
                    q.slice = {onScreen, info.sliceBorder / info.size.x * (info.uv.z - info.uv.x),
                               info.sliceBorder / info.size.y * (info.uv.w - info.uv.y), 0.0f};
                }
                ++batch.count;
                break;
            }
            case UiCommandKind::Image: {
                if (!c.texture.Valid()) break;
                // A batch holds one image texture. One that has none yet, with only rectangles,
                // sprites or text so far, can adopt this texture without a split; only a different
                // texture forces a new batch, by way of the clip flag.
                if (!batches_.empty() && !clipChanged_ && batches_.back().texture.Valid() &&
                    batches_.back().texture != c.texture)
                    clipChanged_ = true;  // Another texture: needs its own batch.
                UiBatch& batch = CurrentBatch();
                batch.texture = c.texture;
                const UiImageStyle& s = c.imageStyle;
                UiQuadData& q = quads_.emplace_back();
                q.rect = RectOf(c.rect);
                q.uv = s.uv;
                q.color = s.tint;
                q.shape = {static_cast<float>(UiQuadKind::Image), 0.0f, 0.0f, 0.0f};
                q.fill = FillOf(s.fill, s.rotationDegrees);
                ++batch.count;
                break;
            }
            case UiCommandKind::Text:
                if (fonts) AddText(list, c, *fonts);
                break;
        }
    }
    if (!batches_.empty() && batches_.back().count == 0) batches_.pop_back();
}

void UiBatcher::AddText(const UiDrawList& list, const UiCommand& command, FontLibrary& fonts) {
    const TextStyle& style = command.textStyle;
    // Clear text colour drops the whole text, including its outline and shadow.
    if (style.size <= 0.0f || style.color.a <= 0.0f) return;
    laidOut_.clear();
    layout_.Layout(fonts.Face(style.bold), fonts.Atlas(), list.StringOf(command), style,
                   glm::vec2(command.rect.x, command.rect.y),
                   glm::vec2(command.rect.width, command.rect.height), laidOut_);
    if (laidOut_.empty()) return;
    // Distance-field thresholds: 0.5 is the glyph's edge; lower values reach further out.
    const float range = FontFace::DistanceRange() * style.size;  // Pixels from the edge to 0.
    // Stopping at 90% of the range keeps the threshold above 0. For a range of 8 pixels, an
    // outline of 4 gives 0.5 - 4/16 = 0.25, and the largest, 7.2, gives 0.05.
    const float outline = std::clamp(style.outlineWidth, 0.0f, range * 0.9f);
    const float edge = 0.5f;
    const float outlineEdge = 0.5f - outline / (2.0f * range);
    // Fetched once, after the empty check, so text without visible glyphs opens no batch. The
    // reference stays good because emit appends only to quads_.
    UiBatch& batch = CurrentBatch();
    const auto emit = [&](glm::vec2 offset, glm::vec4 color, glm::vec4 outlineColor) {
        for (const LaidOutGlyph& g : laidOut_) {
            UiQuadData& q = quads_.emplace_back();
            q.rect = glm::vec4(g.position + offset, g.size);
            q.uv = g.uv;
            q.color = color;
            q.outlineColor = outlineColor;
            q.shape = {static_cast<float>(UiQuadKind::Glyph), edge, outlineEdge, 0.0f};
            ++batch.count;
        }
    };
    // All shadow quads come before the text quads, so no letter's shadow covers its neighbour.
    // Using the shadow colour for the outline too makes the shadow as wide as the outlined glyph.
    if (style.shadowColor.a > 0.0f) emit(style.shadowOffset, style.shadowColor, style.shadowColor);
    // With no outline both thresholds are 0.5, and the outline colour repeats the text colour so
    // no other colour can show at the edge.
    emit(glm::vec2(0.0f), style.color, outline > 0.0f ? style.outlineColor : style.color);
}

}  // namespace engine
