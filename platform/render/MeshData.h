#pragma once
// Triangle mesh on the CPU: what MeshBuilder makes and MeshLibrary uploads.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

/// One vertex as the GPU reads it (32 bytes).
struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

/// Indexed triangle list; triangles are wound so that (b-a)x(c-a) points out of the surface.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
};

}  // namespace engine
