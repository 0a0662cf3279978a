/*
 * Supplies the damage figure for a hit, checking it on each request so that a value changed while
 * running is covered too.
 */
#include "runner/DamageDealer.h"

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace ZarvoGame::UIElements {

RS_DEFINE(DamageDealer, "ZarvoGame.UIElements") {
    type.Field("damageAmount", &DamageDealer::damageAmount);
}

float DamageDealer::Damage() {
    if (damageAmount >= 0.0f) return damageAmount;  // false for NaN too
    // The flag is never reset, so repeated hits log one warning per component.
    if (!reported_) {
        reported_ = true;
        engine::Log::Warning(
            "DamageDealer \"{}\": damageAmount {} is negative or not a number; it deals no damage",
            GetSceneObject().Name(), damageAmount);
    }
    return 0.0f;
}

}  // namespace ZarvoGame::UIElements
