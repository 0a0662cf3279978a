#pragma once
// Hit points lost to every DamageDealer that touches the unit, with bound responses on every
// hit and on every hit that leaves nothing. There is no dead state: later hits go on counting.

#include "platform/content/Callbacks.h"
#include "platform/content/NoPayload.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

namespace ZarvoGame::UIElements {

class DamageDealer;

class UnitHealth : public engine::Behaviour {
    RS_OBJECT(UnitHealth, engine::Behaviour)
public:
    /// When set, HP starts at startingHP.
    bool resetHP = false;
    float HP = 0.0f;
    float startingHP = 100.0f;
    /// After every hit.
    engine::Callbacks<engine::NoPayload> damageEvent;
    /// After every hit that leaves HP at 0 or below.
    engine::Callbacks<engine::NoPayload> deathEvent;

    /// Takes one hit from `dealer`.
    void TakeHitFrom(DamageDealer& dealer);

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void HitBy(const engine::SceneObject& other);
};

}  // namespace ZarvoGame::UIElements
