#pragma once
// Freeze flags of a Rigidbody: a bit set, one bit per world axis of motion and of rotation.
// In content a value is a member name, several names joined by '|' ("FreezePositionY|FreezeRotation"),
// an array of names, or the plain number.

#include "platform/core/FieldCodec.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class RigidbodyConstraints : std::int32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<std::int32_t>(a) &
                                             static_cast<std::int32_t>(RigidbodyConstraints::FreezeAll));
}
constexpr RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) {
    return a = a | b;
}
constexpr RigidbodyConstraints& operator&=(RigidbodyConstraints& a, RigidbodyConstraints b) {
    return a = a & b;
}
/// True when every flag of `flags` is set in `value`.
constexpr bool HasAll(RigidbodyConstraints value, RigidbodyConstraints flags) {
    return (value & flags) == flags;
}

/// The names of the flags, and the text form used in content.
class RigidbodyConstraintsNames {
public:
    /// "None", a single member name, or the set flags joined by '|'.
    static std::string Text(RigidbodyConstraints value);
    /// Parses names joined by '|' (spaces allowed); false for an unknown name.
    static bool Parse(std::string_view text, RigidbodyConstraints& value);
};

/// Content form: the text of RigidbodyConstraintsNames, read also as an array of names or a number.
template <>
struct FieldCodec<RigidbodyConstraints> {
    static const ValueCodec& Get();
};

}  // namespace engine
