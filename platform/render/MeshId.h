#pragma once
// A handle to a mesh held by the renderer's MeshLibrary. The built-in primitives have
// fixed ids, so content can name them without asking the library.

#include <cstdint>

namespace engine {

struct MeshId {
    std::uint32_t value = 0;  ///< 0 is "no mesh".

    /// Unit primitives, all centred on the origin: cube of side 1, sphere of diameter 1,
    /// cylinder and capsule of diameter 1 and height 2 (along Y), 1x1 quad facing -Z,
    /// torus of radii 0.5 / 0.15 in the XZ plane.
    static constexpr MeshId Cube() { return {1}; }
    static constexpr MeshId Sphere() { return {2}; }
    static constexpr MeshId Cylinder() { return {3}; }
    static constexpr MeshId Capsule() { return {4}; }
    static constexpr MeshId Quad() { return {5}; }
    static constexpr MeshId Torus() { return {6}; }
    static constexpr std::uint32_t kBuiltinCount = 6;

    constexpr bool Valid() const { return value != 0; }
    constexpr bool operator==(const MeshId&) const = default;
};

}  // namespace engine
