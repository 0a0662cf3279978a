#pragma once
// Surface of a collider: friction and bounciness, and how each combines with the surface it
// touches. An inline record on every collider (not a shared asset), so a template copy carries
// its own values and content writes them next to the collider:
//   "material": {"friction": 0, "bounciness": 1, "bounceCombine": "Maximum"}

#include "platform/core/FieldCodec.h"
#include "platform/physics/PhysicMaterialCombine.h"

namespace engine {

struct PhysicMaterial {
    /// Coulomb friction, 0 = ice. Negative values count as 0.
    float friction = 0.6f;
    /// 0 = no bounce, 1 = the normal speed is kept. Clamped to [0, 1].
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static void Describe(RecordFields<PhysicMaterial>& r) {
        r.Field("friction", &PhysicMaterial::friction)
            .Field("bounciness", &PhysicMaterial::bounciness)
            .Field("frictionCombine", &PhysicMaterial::frictionCombine)
            .Field("bounceCombine", &PhysicMaterial::bounceCombine);
    }

    /// Friction of a contact between two surfaces.
    static float CombinedFriction(const PhysicMaterial& a, const PhysicMaterial& b);
    /// Bounciness of a contact between two surfaces.
    static float CombinedBounciness(const PhysicMaterial& a, const PhysicMaterial& b);
    /// Combines two values by the stronger of the two modes.
    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
};

}  // namespace engine
