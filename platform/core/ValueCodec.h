#pragma once
// The type-erased codec of one field type: reads a value from content, writes it back and
// rewrites its references in a cloned template, through a pointer to the value. The JSON code of
// every codec is compiled once, in the content library; headers see only this interface.

#include <nlohmann/json_fwd.hpp>

namespace engine {

using json = nlohmann::json;

class LoadContext;
class RemapContext;

class ValueCodec {
public:
    explicit constexpr ValueCodec(bool holdsReferences) : holdsReferences_(holdsReferences) {}
    ValueCodec(const ValueCodec&) = delete;
    ValueCodec& operator=(const ValueCodec&) = delete;

    /// Reads `j` into the value at `value`; a fault throws ContentError through ctx.Fail.
    virtual void Read(const json& j, void* value, LoadContext& ctx) const = 0;
    virtual json Write(const void* value) const = 0;
    /// Rewrites references to cloned objects; nothing for values that hold none.
    virtual void Remap(void* value, const RemapContext& map) const;
    /// Whether values of this type can hold scene references that a clone must rewrite.
    constexpr bool HoldsReferences() const { return holdsReferences_; }

protected:
    // Codecs are static and never deleted through this base.
    ~ValueCodec() = default;

private:
    bool holdsReferences_;
};

}  // namespace engine
