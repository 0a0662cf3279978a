#pragma once
// Conversions to an enumeration and the list of its members, by the engine's enum reflection
// (engine::EnumInfo: members are found by name in the range it scans).

#include "platform/base/EnumReflection.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ZarvoGame::Utilities::Extensions {

class TypeExtensions {
public:
    /// The value of T with this number, whether or not T names a member for it.
    template <typename T>
    static T ToEnum(int enumInt) {
        static_assert(std::is_enum_v<T>, "ToEnum needs an enumeration type");
        return ToEnum<T>(std::string_view(std::to_string(enumInt)));
    }

    /// A member name in its exact case, or a decimal number; anything else raises std::invalid_argument.
    template <typename T>
    static T ToEnum(std::string_view enumString) {
        static_assert(std::is_enum_v<T>, "ToEnum needs an enumeration type");
        const std::string_view text = Trim(enumString);
        if (const auto member = engine::EnumInfo<T>::Parse(text)) return *member;
        std::int64_t number = 0;
        if (ParseDecimal(text, number)) return static_cast<T>(static_cast<std::underlying_type_t<T>>(number));
        throw std::invalid_argument("Requested value '" + std::string(enumString) +
                                    "' was not found in the enumeration");
    }

    /// Every named member of T, in ascending order of their values taken as unsigned numbers.
    template <typename T>
    static std::vector<T> Values() {
        // A type that is not an enumeration is refused when compiling rather than at run time.
        static_assert(std::is_enum_v<T>, "Values needs an enumeration type");
        std::vector<T> values;
        for (const auto& member : engine::EnumInfo<T>::Members())
            values.push_back(static_cast<T>(member.value));
        std::stable_sort(values.begin(), values.end(), [](T a, T b) {
            using Unsigned = std::make_unsigned_t<std::underlying_type_t<T>>;
            return static_cast<Unsigned>(a) < static_cast<Unsigned>(b);
        });
        return values;
    }

private:
    static std::string_view Trim(std::string_view text) {
        const auto first = text.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos) return {};
        const auto last = text.find_last_not_of(" \t\r\n");
        return text.substr(first, last - first + 1);
    }

    /// Optional sign, then digits only, within 32 bits.
    static bool ParseDecimal(std::string_view text, std::int64_t& number) {
        if (!text.empty() && text.front() == '+') {
            text.remove_prefix(1);
            if (!text.empty() && text.front() == '-') return false;
        }
        if (text.empty()) return false;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
        return number >= INT32_MIN && number <= INT32_MAX;
    }
};

}  // namespace ZarvoGame::Utilities::Extensions
