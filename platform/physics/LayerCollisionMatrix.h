#pragma once
// Which pairs of the 32 layers collide. Symmetric; every pair collides until told otherwise.

#include <array>
#include <cstdint>

namespace engine {

class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { masks_.fill(0xFFFFFFFFu); }

    /// Out-of-range layers are ignored.
    void SetIgnore(int a, int b, bool ignore);
    bool Ignores(int a, int b) const;
    /// The layers that `layer` collides with, as a bit set.
    std::uint32_t CollisionMask(int layer) const {
        return layer >= 0 && layer < 32 ? masks_[static_cast<std::size_t>(layer)] : 0u;
    }

private:
    std::array<std::uint32_t, 32> masks_;
};

}  // namespace engine
