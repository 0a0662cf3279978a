/*
 * Keeps one bit mask per layer and writes each change to both layers' masks, so a lookup needs
 * only one of them.
 */
#include "platform/physics/LayerCollisionMatrix.h"

namespace engine {

void LayerCollisionMatrix::SetIgnore(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
    if (ignore) {
        masks_[ua] &= ~(1u << b);
        masks_[ub] &= ~(1u << a);
    } else {
        masks_[ua] |= 1u << b;
        masks_[ub] |= 1u << a;
    }
}

// Out-of-range layers count as ignored, in line with CollisionMask returning 0.
bool LayerCollisionMatrix::Ignores(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (masks_[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

}  // namespace engine
