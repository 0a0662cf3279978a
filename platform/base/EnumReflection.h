#pragma once
// Names and values of an enumeration at run time, read from the compiler's function signature,
// so no hand-written table is needed per enumeration. Values in EnumRange<E> are found.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

inline constexpr int kEnumMin = -16;
inline constexpr int kEnumMax = 96;

/// The values searched for members; specialize for an enumeration with larger values.
template <typename E>
struct EnumRange {
    static constexpr int min = kEnumMin;
    static constexpr int max = kEnumMax;
};

namespace detail {

template <typename E, E V>
constexpr std::string_view EnumValueSignature() {
    return __PRETTY_FUNCTION__;
}

/// "... [with E = Kind; E V = Kind::Walk]" -> "Walk"; a value without a name prints as a cast.
template <typename E, E V>
constexpr std::string_view EnumValueName() {
    constexpr std::string_view sig = EnumValueSignature<E, V>();
    constexpr std::size_t marker = sig.rfind("V = ");
    if (marker == std::string_view::npos) return {};
    std::string_view value = sig.substr(marker + 4);
    value = value.substr(0, value.find_first_of(";]"));
    if (value.empty() || value.front() == '(') return {};
    if (const std::size_t colon = value.rfind("::"); colon != std::string_view::npos)
        value = value.substr(colon + 2);
    if (value.empty() || (value.front() >= '0' && value.front() <= '9') || value.front() == '-') return {};
    return value;
}

template <typename E, int... I>
constexpr auto EnumNamesTable(std::integer_sequence<int, I...>) {
    return std::array<std::string_view, sizeof...(I)>{
        EnumValueName<E, static_cast<E>(I + EnumRange<E>::min)>()...};
}

}  // namespace detail

template <typename E>
struct EnumInfo {
    static_assert(std::is_enum_v<E>);
    struct Member {
        std::string_view name;
        int value;
    };

    /// Members in ascending value order.
    static const std::vector<Member>& Members() {
        static const std::vector<Member> members = [] {
            constexpr auto table = detail::EnumNamesTable<E>(
                std::make_integer_sequence<int, EnumRange<E>::max - EnumRange<E>::min + 1>{});
            std::vector<Member> list;
            for (std::size_t i = 0; i < table.size(); ++i)
                if (!table[i].empty()) list.push_back({table[i], static_cast<int>(i) + EnumRange<E>::min});
            return list;
        }();
        return members;
    }
    static std::string_view Name(E value) {
        for (const Member& m : Members())
            if (m.value == static_cast<int>(value)) return m.name;
        return {};
    }
    static std::optional<E> Parse(std::string_view name) {
        for (const Member& m : Members())
            if (m.name == name) return static_cast<E>(m.value);
        return std::nullopt;
    }
    static bool IsDefined(int value) {
        for (const Member& m : Members())
            if (m.value == value) return true;
        return false;
    }
};

}  // namespace engine
