/*
 * Decides whether a JSON number can be converted to a C++ arithmetic type without leaving that
 * type's range. JsonNumberFits sorts the value by how nlohmann stores it (unsigned, signed or
 * float) and compares it with the limits of T before any conversion to T takes place.
 * JsonFloatsFitInt walks a JSON tree and applies the int check to the floats in it. Neither
 * function keeps state.
 */
#include "platform/storage/JsonNumbers.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace engine {

template <typename T>
bool JsonNumberFits(const nlohmann::json& json) {
    static_assert(std::is_arithmetic_v<T>);
    if constexpr (std::is_same_v<T, bool>) {
        return json.is_boolean();
    } else {
        using Limits = std::numeric_limits<T>;
        // std::in_range takes no plain char: the same-sized signed or unsigned char stands in.
        using Integer =
            std::conditional_t<std::is_same_v<T, char>,
                               std::conditional_t<Limits::is_signed, signed char, unsigned char>, T>;
        // is_number_integer() is also true for unsigned values, so this test has to come first:
        // read as signed, 2^64 - 1 would turn into -1.
        if (json.is_number_unsigned()) {
            if constexpr (std::is_floating_point_v<T>)
                return true;  // 2^64 is far inside a float's range
            else
                return std::in_range<Integer>(json.get_ref<const nlohmann::json::number_unsigned_t&>());
        }
        if (json.is_number_integer()) {
            if constexpr (std::is_floating_point_v<T>)
                return true;
            else
                return std::in_range<Integer>(json.get_ref<const nlohmann::json::number_integer_t&>());
        }
        if (!json.is_number_float()) return false;
        const double value = json.get_ref<const nlohmann::json::number_float_t&>();
        if (!std::isfinite(value)) return false;
        if constexpr (std::is_floating_point_v<T>) {
            // For float, 1e39 is refused because the largest float is about 3.4e38; for double,
            // every finite value passes.
            return std::fabs(value) <= static_cast<double>(Limits::max());
        } else {
            // The cast keeps the whole part; both bounds are powers of two, exact as doubles.
            const double whole = std::trunc(value);
            // For int, digits is 31 and the bound 2147483648.0: 2147483647.9 fits, 2147483648.0
            // does not. Comparing with max() instead would go wrong for a 64-bit type, whose
            // largest value rounds up to the bound itself as a double.
            const double below = std::ldexp(1.0, Limits::digits);  // one past the largest
            return whole >= static_cast<double>(Limits::min()) && whole < below;
        }
    }
}

// The header only declares the template, so these instantiations are what callers link against; a
// type without a line here fails to link.
template bool JsonNumberFits<bool>(const nlohmann::json&);
template bool JsonNumberFits<char>(const nlohmann::json&);
template bool JsonNumberFits<signed char>(const nlohmann::json&);
template bool JsonNumberFits<unsigned char>(const nlohmann::json&);
template bool JsonNumberFits<short>(const nlohmann::json&);
template bool JsonNumberFits<unsigned short>(const nlohmann::json&);
template bool JsonNumberFits<int>(const nlohmann::json&);
template bool JsonNumberFits<unsigned int>(const nlohmann::json&);
template bool JsonNumberFits<long>(const nlohmann::json&);
template bool JsonNumberFits<unsigned long>(const nlohmann::json&);
template bool JsonNumberFits<long long>(const nlohmann::json&);
template bool JsonNumberFits<unsigned long long>(const nlohmann::json&);
template bool JsonNumberFits<float>(const nlohmann::json&);
template bool JsonNumberFits<double>(const nlohmann::json&);

// Integers pass unchecked, whatever their size; only floats are judged. In {"a": [1.5, 3e9]} the
// 1.5 fits, 3e9 is beyond an int, and the whole tree is refused.
bool JsonFloatsFitInt(const nlohmann::json& json) {
    if (json.is_number_float()) return JsonNumberFits<int>(json);
    if (!json.is_structured()) return true;
    // Outside JSON is nested at most JsonBounds::kDepth deep, so the recursion stays shallow.
    for (const nlohmann::json& item : json)
        if (!JsonFloatsFitInt(item)) return false;
    return true;
}

}  // namespace engine
