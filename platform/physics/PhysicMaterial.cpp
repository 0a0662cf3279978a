/*
 * Limits the friction and bounciness of two surfaces to their valid range, then merges each by the
 * higher-ranked of the two modes.
 */
#include "platform/physics/PhysicMaterial.h"

#include <algorithm>

namespace engine {

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    // Relies on the numeric order of the enum: Average against Multiply picks Multiply, so 0.6 and
    // 0.5 give 0.3 and not 0.55.
    switch (std::max(modeA, modeB)) {
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
        case PhysicMaterialCombine::Average:
        default:
            return 0.5f * (a + b);
    }
}

float PhysicMaterial::CombinedFriction(const PhysicMaterial& a, const PhysicMaterial& b) {
    // Friction has no upper limit, so values above 1 pass through.
    return Combine(std::max(a.friction, 0.0f), a.frictionCombine, std::max(b.friction, 0.0f),
                   b.frictionCombine);
}

float PhysicMaterial::CombinedBounciness(const PhysicMaterial& a, const PhysicMaterial& b) {
    return Combine(std::clamp(a.bounciness, 0.0f, 1.0f), a.bounceCombine,
                   std::clamp(b.bounciness, 0.0f, 1.0f), b.bounceCombine);
}

}  // namespace engine
