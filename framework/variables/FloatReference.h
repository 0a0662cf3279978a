#pragma once
// A float field that uses either its own constant or a shared FloatVariable.

#include "framework/variables/FloatVariable.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

namespace ZarvoGame::VariablesReferences {

struct FloatReference {
    bool useConstant = true;
    float constantValue = 0.0f;
    engine::Ref<FloatVariable> variable;

    FloatReference() = default;
    FloatReference(float value) : constantValue(value) {}

    /// The constant, or the variable's current value. A reference switched to a variable
    /// that is missing reads 0 and says so once, instead of failing.
    float Value() const;
    operator float() const { return Value(); }

    static void Describe(engine::RecordFields<FloatReference>& r) {
        r.Field("useConstant", &FloatReference::useConstant)
            .Field("constantValue", &FloatReference::constantValue)
            .Field("variable", &FloatReference::variable);
    }

private:
    mutable bool reportedMissing_ = false;
};

}  // namespace ZarvoGame::VariablesReferences
