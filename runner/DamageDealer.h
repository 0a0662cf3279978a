#pragma once
// Marks what hurts: a UnitHealth touched by this object (or a child of it) loses damageAmount.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

namespace ZarvoGame::UIElements {

class DamageDealer : public engine::Behaviour {
    RS_OBJECT(DamageDealer, engine::Behaviour)
public:
    /// Hit points taken per hit.
    float damageAmount = 0.0f;

    /// The damage one hit takes: damageAmount, or 0 (reported once) when it is negative or not a
    /// number, so that a content slip cannot heal or poison the health it touches.
    float Damage();

private:
    bool reported_ = false;
};

}  // namespace ZarvoGame::UIElements
