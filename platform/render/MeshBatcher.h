#pragma once
// Turns the frame's mesh instances into per-instance GPU records grouped into draw
// batches: opaque instances one batch per mesh (in O(n), no sort), blended ones sorted
// far to near and batched by runs of the same mesh.

#include "platform/render/RenderFrame.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

/// What the mesh shader reads per instance (112 bytes).
struct MeshInstanceData {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 emission{0.0f};  ///< w: 1 for unlit.
    glm::vec4 surface{0.0f};   ///< x: metallic, y: roughness.
};

struct MeshBatch {
    MeshId mesh;
    std::uint32_t first = 0;  ///< Index of the first instance record.
    std::uint32_t count = 0;
    bool transparent = false;
};

class MeshBatcher {
public:
    /// Rebuilds the records and batches; instances with no mesh or zero alpha are skipped.
    void Build(const std::vector<MeshInstance>& instances, glm::vec3 cameraPosition);

    const std::vector<MeshInstanceData>& Instances() const { return records_; }
    const std::vector<MeshBatch>& Batches() const { return batches_; }

private:
    std::vector<MeshInstanceData> records_;
    std::vector<MeshBatch> batches_;
    std::vector<std::uint32_t> counts_;
    std::vector<std::uint32_t> cursor_;
    std::vector<std::pair<float, std::uint32_t>> blended_;  // (distance², instance index)
};

}  // namespace engine
