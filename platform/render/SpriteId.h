#pragma once
// A handle to a named sprite in the renderer's SpriteAtlas.

#include <cstdint>

namespace engine {

struct SpriteId {
    std::uint16_t value = 0;  ///< 0 is "no sprite".
    constexpr bool Valid() const { return value != 0; }
    constexpr bool operator==(const SpriteId&) const = default;
};

}  // namespace engine
