#pragma once
// Names of the 32 physics layers and masks built from them. The names are project settings:
// the built-in ones are set at start, the game names its own layers once at start-up.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    /// Layer 2: skipped by casts that use the default mask.
    static constexpr int kIgnoreRaycastLayer = 2;

    /// Index of the layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    /// Name of a layer; empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    /// Names a layer (0..31); an empty name clears it. Out-of-range layers are refused with a warning.
    static void SetLayerName(int layer, std::string name);
    /// The mask of the named layers; unknown names add nothing.
    static std::int32_t GetMask(std::initializer_list<std::string_view> names);
    /// Back to the built-in names: "Default", "TransparentFX", "Ignore Raycast", "Water", "UI".
    static void ResetNames();
};

}  // namespace engine
