/*
 * Turns physics contacts into lost hit points. Trigger and collision callbacks both hand the other
 * object to one search for a damage dealer, and a dealer that is found lowers HP before the bound
 * responses run.
 */
#include "runner/UnitHealth.h"

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "runner/DamageDealer.h"

#include <cmath>

namespace ZarvoGame::UIElements {

RS_DEFINE(UnitHealth, "ZarvoGame.UIElements") {
    type.Field("resetHP", &UnitHealth::resetHP)
        .Field("HP", &UnitHealth::HP)
        .Field("startingHP", &UnitHealth::startingHP)
        .Field("damageEvent", &UnitHealth::damageEvent)
        .Field("deathEvent", &UnitHealth::deathEvent);
}

void UnitHealth::Start() {
    if (resetHP) HP = startingHP;
    // NaN compares false with everything: such a unit could never die, so it starts from a number.
    if (std::isnan(HP)) {
        const float fallback = std::isnan(startingHP) ? 0.0f : startingHP;
        engine::Log::Warning("UnitHealth \"{}\": HP is not a number; starting at {}", GetSceneObject().Name(),
                             fallback);
        HP = fallback;
    }
}

void UnitHealth::OnTriggerEnter(engine::Collider& other) {
    HitBy(other.GetSceneObject());
}

void UnitHealth::OnCollisionEnter(const engine::Collision& collision) {
    if (const engine::SceneObject* other = collision.gameObject()) HitBy(*other);
}

// The search goes up through the parents, so touching a collider on a child part still counts as a
// hit from its dealer.
void UnitHealth::HitBy(const engine::SceneObject& other) {
    if (DamageDealer* dealer = other.GetComponentInParent<DamageDealer>()) TakeHitFrom(*dealer);
}

void UnitHealth::TakeHitFrom(DamageDealer& dealer) {
    // HP is not clamped: 30 less a hit of 40 leaves -10, and both events run. It is lowered first
    // so that damage responses read the new value.
    HP -= dealer.Damage();
    damageEvent.Invoke();
    // A damage response may have changed HP.
    if (HP <= 0.0f) deathEvent.Invoke();
}

}  // namespace ZarvoGame::UIElements
