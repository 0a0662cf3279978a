#pragma once
// A float held in a shared data asset that several components read and change.

#include "platform/core/DataAsset.h"
#include "platform/core/TypeRegistry.h"

namespace ZarvoGame::VariablesReferences {

class FloatVariable : public engine::DataAsset {
    RS_OBJECT(FloatVariable, engine::DataAsset)
public:
    float value = 0.0f;

    void SetValue(float val) { value = val; }
    void SetValue(const FloatVariable& val) { value = val.value; }
    void ApplyChange(float amount) { value += amount; }
    void ApplyChange(const FloatVariable& amount) { value += amount.value; }
};

}  // namespace ZarvoGame::VariablesReferences
