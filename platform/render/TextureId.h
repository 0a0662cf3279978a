#pragma once
// A handle to an image texture loaded by the renderer (Renderer::LoadTexture).

#include <cstdint>

namespace engine {

struct TextureId {
    std::uint32_t value = 0;  ///< 0 is "no texture".
    constexpr bool Valid() const { return value != 0; }
    constexpr bool operator==(const TextureId&) const = default;
};

}  // namespace engine
