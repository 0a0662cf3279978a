/*
 * Converts freeze flags to and from their content text. Text and Parse share one name table, and
 * ConstraintsCodec builds on both: reading accepts an integer, a string or an array of strings,
 * while writing produces the text form whichever was read. Both directions keep to the bits of
 * FreezeAll, so stray bits in a number are lost on a round trip.
 */
#include "platform/physics/RigidbodyConstraints.h"

#include "platform/content/JsonCodecs.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// A hand table: the combined flags lie beyond the value range that enum reflection scans.
constexpr std::array<std::pair<std::string_view, RigidbodyConstraints>, 10> kNames{{
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
}};

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    // An empty or all-space piece comes back empty, which matches no name, so Parse rejects a
    // doubled or trailing '|'.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Whole-value matches come first, so 112 gives "FreezeRotation". Otherwise single flags are joined
// in table order: 20 is 4 + 16 and becomes "FreezePositionY|FreezeRotationX".
std::string RigidbodyConstraintsNames::Text(RigidbodyConstraints value) {
    value &= RigidbodyConstraints::FreezeAll;
    for (const auto& [name, flags] : kNames)
        if (flags == value) return std::string(name);
    std::string text;
    // Relies on entries 1 to 6 of kNames being the single flags; reordering the table would break
    // this loop.
    for (std::size_t i = 1; i <= 6; ++i) {  // the six single flags
        if (!HasAll(value, kNames[i].second)) continue;
        if (!text.empty()) text += '|';
        text += kNames[i].first;
    }
    return text;
}

// Collects flags in a local and assigns `value` only once the last name is known, so a failed
// parse leaves the caller's flags as they were. "FreezePositionY | FreezeRotation" yields 4 | 112
// = 116.
bool RigidbodyConstraintsNames::Parse(std::string_view text, RigidbodyConstraints& value) {
    RigidbodyConstraints all = RigidbodyConstraints::None;
    while (true) {
        const std::size_t bar = text.find('|');
        const std::string_view part = Trim(text.substr(0, bar));
        bool known = false;
        for (const auto& [name, flags] : kNames)
            if (name == part) {
                all |= flags;
                known = true;
            }
        if (!known) return false;
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    value = all;
    return true;
}

namespace {

class ConstraintsCodec final : public ValueCodec {
public:
    constexpr ConstraintsCodec() : ValueCodec(false) {}
    void Read(const json& j, void* target, LoadContext& ctx) const override {
        RigidbodyConstraints& value = *static_cast<RigidbodyConstraints*>(target);
        if (j.is_number_integer()) {
            value =
                static_cast<RigidbodyConstraints>(j.get<std::int32_t>()) & RigidbodyConstraints::FreezeAll;
        } else if (j.is_string()) {
            if (!RigidbodyConstraintsNames::Parse(j.get<std::string>(), value))
                ctx.Fail("unknown constraint flags \"" + j.get<std::string>() + "\"");
        } else if (j.is_array()) {
            RigidbodyConstraints all = RigidbodyConstraints::None;
            // Items go through Parse, so one may itself hold names joined by '|'; an empty array
            // gives None.
            for (const json& item : j) {
                RigidbodyConstraints one;
                if (!item.is_string() || !RigidbodyConstraintsNames::Parse(item.get<std::string>(), one))
                    ctx.Fail("unknown constraint flag " + item.dump());
                all |= one;
            }
            value = all;
        } else {
            ctx.Fail("expected constraint flag names or an integer, found " + JsonKind(j));
        }
    }
    json Write(const void* value) const override {
        return RigidbodyConstraintsNames::Text(*static_cast<const RigidbodyConstraints*>(value));
    }
};

}  // namespace

const ValueCodec& FieldCodec<RigidbodyConstraints>::Get() {
    static constexpr ConstraintsCodec codec;
    return codec;
}

}  // namespace engine
