/*
 * Packs sprite images into one pixel buffer on shelves, left to right and then downwards, with a
 * record and a name entry for each. Add writes the pixels, the record and the name entry together,
 * and an id is the record's position plus one. Nothing is removed, so ids stay usable as the atlas
 * fills. Find goes from name to id, Info from id to record.
 */
#include "platform/render/SpriteAtlas.h"

#include "platform/render/DefaultSprites.h"

#include <algorithm>
#include <cstring>

namespace engine {

SpriteAtlas::SpriteAtlas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

SpriteAtlas SpriteAtlas::CreateDefault() {
    SpriteAtlas atlas;
    DefaultSprites::PaintInto(atlas);
    return atlas;
}

SpriteId SpriteAtlas::Add(const std::string& name, const SpriteCanvas& canvas, float sliceBorder) {
    if (byName_.contains(name)) return {};
    constexpr int kGap = 2;  // Transparent gutter against bilinear bleeding.
    const int w = canvas.Width(), h = canvas.Height();
    // A sprite too wide for the rest of the shelf opens a new one below the tallest so far. At
    // width 1024 with shelfX_ at 1000, a 30-pixel sprite needs 32, so it starts again at 0.
    if (shelfX_ + w + kGap > width_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (w + kGap > width_ || shelfY_ + h + kGap > height_) return {};
    const int x = shelfX_ + 1, y = shelfY_ + 1;
    shelfX_ += w + kGap;
    shelfHeight_ = std::max(shelfHeight_, h + kGap);
    const std::vector<std::uint8_t> image = canvas.PremultipliedPixels();
    for (int row = 0; row < h; ++row) {
        std::memcpy(&pixels_[(static_cast<std::size_t>(y + row) * width_ + x) * 4],
                    &image[static_cast<std::size_t>(row) * w * 4], static_cast<std::size_t>(w) * 4);
    }
    SpriteInfo info;
    info.name = name;
    info.uv = glm::vec4(static_cast<float>(x) / width_, static_cast<float>(y) / height_,
                        static_cast<float>(x + w) / width_, static_cast<float>(y + h) / height_);
    info.size = {w, h};
    info.sliceBorder = sliceBorder;
    sprites_.push_back(std::move(info));
    const SpriteId id{static_cast<std::uint16_t>(sprites_.size())};
    byName_.emplace(name, id);
    return id;
}

SpriteId SpriteAtlas::Find(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? SpriteId{} : found->second;
}

const SpriteInfo& SpriteAtlas::Info(SpriteId id) const {
    static const SpriteInfo kNone;
    if (sprites_.empty()) return kNone;
    if (!id.Valid() || id.value > sprites_.size()) return sprites_.front();
    // Points into sprites_, so a later Add may invalidate the reference.
    return sprites_[id.value - 1u];
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    for (const auto& sprite : sprites_) names.push_back(sprite.name);
    return names;
}

}  // namespace engine
