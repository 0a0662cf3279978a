#pragma once
// One-channel image holding every baked glyph's distance field, packed in shelves.
// The GPU copy is refreshed when a new glyph made it dirty.

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class GlyphAtlas {
public:
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
    };

    GlyphAtlas(int width = 2048, int height = 1024);

    /// Reserves a width x height area (plus a 1-pixel gap); empty when the atlas is full.
    std::optional<Region> Allocate(int width, int height);
    /// Copies `pixels` (row-major, region.width wide) into a region returned by Allocate.
    void Write(const Region& region, const std::uint8_t* pixels);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::uint8_t* Pixels() const { return pixels_.data(); }
    std::uint8_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    bool Dirty() const { return dirty_; }
    void ClearDirty() { dirty_ = false; }

private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool dirty_ = true;
};

}  // namespace engine
