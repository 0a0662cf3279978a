/*
 * Copies the unit's HP into a shared variable on each update, and skips the copy while either
 * reference is empty.
 */
#include "runner/UnitHealthVariable.h"

#include "platform/core/TypeBuilder.h"

namespace ZarvoGame::UIElements {

RS_DEFINE(UnitHealthVariable, "ZarvoGame.UIElements") {
    type.Field("health", &UnitHealthVariable::health).Field("variable", &UnitHealthVariable::variable);
}

void UnitHealthVariable::Start() {
    if (!health) health = GetComponent<UnitHealth>();
    // Publishes once right away, so readers need not wait for the first update.
    Update();
}

void UnitHealthVariable::Update() {
    const UnitHealth* unit = health.Get();
    VariablesReferences::FloatVariable* shared = variable.Get();
    if (unit && shared) shared->value = unit->HP;
}

}  // namespace ZarvoGame::UIElements
