/*
 * Translates between layer names, indices and bit masks by searching a table of names. The table
 * is thread_local: each thread starts with the built-in names and does not see names set on
 * another.
 */
#include "platform/physics/LayerMask.h"

#include "platform/base/Log.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount> MakeBuiltInNames() {
    std::array<std::string, LayerMask::kLayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static thread_local std::array<std::string, LayerMask::kLayerCount> names = MakeBuiltInNames();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them, layer 3 in the built-in table.
    if (name.empty()) return -1;
    const auto& names = Names();
    // With duplicate names the lowest layer wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Warning("Layer {} does not exist; layers are numbered 0 to 31", layer);
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

std::int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // "Default" and "Water" set bits 0 and 4, giving 17. The shift is unsigned because layer 31
    // uses the sign bit of the result.
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<std::int32_t>(mask);
}

void LayerMask::ResetNames() {
    Names() = MakeBuiltInNames();
}

}  // namespace engine
