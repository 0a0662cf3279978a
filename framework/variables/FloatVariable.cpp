/*
 * Registers the shared float asset and resolves reads of a FloatReference, which try the constant,
 * then the variable's live value, then 0.
 */
#include "framework/variables/FloatVariable.h"
#include "framework/variables/FloatReference.h"
#include "platform/base/Log.h"
#include "platform/core/TypeBuilder.h"

namespace ZarvoGame::VariablesReferences {

RS_DEFINE(FloatVariable, "ZarvoGame.VariablesReferences") {
    type.Field("value", &FloatVariable::value)
        .Method("SetValue", static_cast<void (FloatVariable::*)(float)>(&FloatVariable::SetValue))
        .Method("ApplyChange", static_cast<void (FloatVariable::*)(float)>(&FloatVariable::ApplyChange));
}

float FloatReference::Value() const {
    if (useConstant) return constantValue;
    if (const FloatVariable* v = variable.Get()) return v->value;
    // The flag is mutable because this method is const. It belongs to one reference object and is
    // not reset here, so a variable lost a second time goes unreported.
    if (!reportedMissing_) {
        engine::Log::Error("A FloatReference uses a variable but none is assigned; it reads 0");
        reportedMissing_ = true;
    }
    return 0.0f;
}

}  // namespace ZarvoGame::VariablesReferences
