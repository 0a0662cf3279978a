#pragma once
// Named sprites packed into one RGBA image (premultiplied alpha), so a whole UI layer of
// sprites draws from a single texture.

#include "platform/render/SpriteCanvas.h"
#include "platform/render/SpriteId.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct SpriteInfo {
    std::string name;
    glm::vec4 uv{0.0f};        ///< (u0, v0, u1, v1), v0 at the top.
    glm::ivec2 size{0, 0};     ///< In pixels.
    float sliceBorder = 0.0f;  ///< Nine-slice border in pixels; 0 when the sprite only stretches.
};

class SpriteAtlas {
public:
    explicit SpriteAtlas(int width = 1024, int height = 512);

    /// The atlas with the game's built-in sprites: "coin", "hand", "tap", "gear", "check",
    /// "cross", "button", "star", "circle", "dot" (soft particle), "ring".
    static SpriteAtlas CreateDefault();

    /// Packs a painted sprite under `name`; invalid id when the atlas is full or the name is taken.
    SpriteId Add(const std::string& name, const SpriteCanvas& canvas, float sliceBorder = 0.0f);
    /// The sprite called `name`, or an invalid id.
    SpriteId Find(std::string_view name) const;
    /// Info of a valid id; the first sprite's info for an invalid one.
    const SpriteInfo& Info(SpriteId id) const;
    std::vector<std::string> Names() const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::uint8_t* Pixels() const { return pixels_.data(); }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    std::vector<SpriteInfo> sprites_;  // Index = id - 1.
    std::unordered_map<std::string, SpriteId, NameHash, std::equal_to<>> byName_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
