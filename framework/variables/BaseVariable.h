#pragma once
// A value of any type held in a shared data asset. ApplyChange does nothing unless a
// subclass gives it a meaning for its type.

#include "platform/core/DataAsset.h"
#include "platform/core/Ref.h"

namespace ZarvoGame::VariablesReferences {

template <typename T>
class BaseVariable : public engine::DataAsset {
public:
    T value{};

    const T& Value() const { return value; }
    void SetValue(const T& val) { value = val; }
    void SetValue(const BaseVariable& val) { value = val.Value(); }
    virtual void ApplyChange(const T& amount) { (void)amount; }
    virtual void ApplyChange(const BaseVariable& amount) { (void)amount; }
};

/// A field that uses either its own constant or a shared variable of type V.
template <typename T, typename V>
struct BaseReference {
    bool useConstant = true;
    T constantValue{};
    engine::Ref<V> variable;

    BaseReference() = default;
    BaseReference(const T& value) : constantValue(value) {}
    T Value() const {
        if (useConstant) return constantValue;
        const V* v = variable.Get();
        return v ? v->value : T{};
    }
    operator T() const { return Value(); }
};

}  // namespace ZarvoGame::VariablesReferences
