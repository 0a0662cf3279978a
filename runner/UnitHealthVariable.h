#pragma once
// Publishes a unit's hit points in a shared float every frame, for displays that read shared
// values (a health bar through ImageFillSetter).

#include "framework/variables/FloatVariable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "runner/UnitHealth.h"

namespace ZarvoGame::UIElements {

class UnitHealthVariable : public engine::Behaviour {
    RS_OBJECT(UnitHealthVariable, engine::Behaviour)
public:
    /// Empty: the UnitHealth on this object.
    engine::Ref<UnitHealth> health;
    engine::Ref<VariablesReferences::FloatVariable> variable;

    void Start() override;
    void Update() override;
};

}  // namespace ZarvoGame::UIElements
