/*
 * Packs rectangles left to right on shelves of a one-byte-per-pixel image in memory. Allocate only
 * moves a cursor and never takes space back; Write copies pixels into the reserved area and marks
 * the image dirty. Write does not check its region, so it must come from Allocate.
 */
#include "platform/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

GlyphAtlas::GlyphAtlas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

std::optional<GlyphAtlas::Region> GlyphAtlas::Allocate(int width, int height) {
    constexpr int kGap = 1;  // Keeps bilinear sampling from bleeding into the neighbour.
    if (width <= 0 || height <= 0 || width + kGap > width_ || height + kGap > height_) return std::nullopt;
    // A full row opens a new shelf below its tallest entry: in a 100-wide atlas with shelfX_ at
    // 80, a width of 20 needs 21 and wraps.
    if (shelfX_ + width + kGap > width_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kGap > height_) return std::nullopt;
    Region region{shelfX_, shelfY_, width, height};
    shelfX_ += width + kGap;
    shelfHeight_ = std::max(shelfHeight_, height + kGap);
    return region;
}

void GlyphAtlas::Write(const Region& region, const std::uint8_t* pixels) {
    for (int row = 0; row < region.height; ++row) {
        std::memcpy(&pixels_[static_cast<std::size_t>(region.y + row) * width_ + region.x],
                    pixels + static_cast<std::size_t>(row) * region.width,
                    static_cast<std::size_t>(region.width));
    }
    dirty_ = true;
}

}  // namespace engine
