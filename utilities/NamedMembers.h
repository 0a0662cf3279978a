#pragma once
// The public properties and fields of one object, by name, for StringExtensions::ToString.
// C++ has no run-time member lookup, so the object (or its caller) lists what a template may
// read. Lookup follows the classic order: a property of that exact name first, then a field.

#include "utilities/MemberValue.h"

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace ZarvoGame::Utilities::Extensions {

class NamedMembers {
public:
    /// Reads the member's current value when a template asks for it.
    using Getter = std::function<MemberValue()>;

    NamedMembers& Property(std::string name, Getter getter);
    NamedMembers& Field(std::string name, Getter getter);

    /// Snapshot forms: the value as it is now.
    template <typename V>
    requires(!std::is_convertible_v<V, Getter>) NamedMembers& Property(std::string name, V&& value) {
        return Property(std::move(name), Snapshot(ToMemberValue(std::forward<V>(value))));
    }
    template <typename V>
    requires(!std::is_convertible_v<V, Getter>) NamedMembers& Field(std::string name, V&& value) {
        return Field(std::move(name), Snapshot(ToMemberValue(std::forward<V>(value))));
    }

    /// The getter of the property named `name`, else of the field; null when there is neither.
    const Getter* Find(std::string_view name) const;

    /// Text, flags and numbers to the value kinds a template formats.
    template <typename V>
    static MemberValue ToMemberValue(V&& value) {
        using T = std::decay_t<V>;
        if constexpr (std::is_same_v<T, MemberValue>)
            return std::forward<V>(value);
        else if constexpr (std::is_same_v<T, bool>)
            return MemberValue(value);
        else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
            return MemberValue(value);
        else if constexpr (std::is_integral_v<T>)
            return MemberValue(static_cast<std::int64_t>(value));
        else if constexpr (std::is_enum_v<T>)
            return MemberValue(static_cast<std::int64_t>(value));
        else if constexpr (std::is_same_v<T, std::nullptr_t>)
            return MemberValue();
        else
            return MemberValue(std::string(std::forward<V>(value)));
    }

private:
    static Getter OrAbsent(Getter getter);
    static Getter Snapshot(MemberValue value) {
        return [value = std::move(value)] { return value; };
    }

    std::unordered_map<std::string, Getter> properties_;
    std::unordered_map<std::string, Getter> fields_;
};

}  // namespace ZarvoGame::Utilities::Extensions
