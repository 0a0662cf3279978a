/*
 * Groups mesh instances into GPU records and draw batches. Opaque instances go through a counting
 * sort: count per mesh, turn the counts into start offsets, then scatter the records. Blended ones
 * are sorted by distance and appended after them, so drawing the batches in order puts
 * transparency last.
 */
#include "platform/render/MeshBatcher.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

namespace {

constexpr float kOpaqueAlpha = 0.999f;

void WriteRecord(MeshInstanceData& record, const MeshInstance& instance) {
    const Material& m = instance.material;
    record.model = instance.model;
    record.color = m.color;
    record.emission = glm::vec4(m.emission, m.unlit ? 1.0f : 0.0f);
    record.surface = glm::vec4(m.metallic, m.roughness, 0.0f, 0.0f);
}

}  // namespace

void MeshBatcher::Build(const std::vector<MeshInstance>& instances, glm::vec3 cameraPosition) {
    batches_.clear();
    blended_.clear();
    std::fill(counts_.begin(), counts_.end(), 0u);

    // Count opaque instances per mesh; set blended ones aside with their distance.
    std::uint32_t opaque = 0;
    for (std::uint32_t i = 0; i < instances.size(); ++i) {
        const MeshInstance& instance = instances[i];
        if (!instance.mesh.Valid() || instance.material.color.a <= 0.0f) continue;
        if (instance.material.color.a < kOpaqueAlpha) {
            // Squared distance sorts the same as distance and saves the square root; column 3 of
            // the model matrix is the instance's translation.
            const glm::vec3 offset = glm::vec3(instance.model[3]) - cameraPosition;
            blended_.emplace_back(glm::dot(offset, offset), i);
            continue;
        }
        if (instance.mesh.value >= counts_.size()) counts_.resize(instance.mesh.value + 1, 0u);
        ++counts_[instance.mesh.value];
        ++opaque;
    }
    records_.resize(opaque + blended_.size());

    // Opaque: one batch per mesh, records scattered into place.
    cursor_.resize(counts_.size());
    std::uint32_t offset = 0;
    for (std::uint32_t mesh = 0; mesh < counts_.size(); ++mesh) {
        // Counts {2, 0, 3} give cursors 0, 2, 2 and batches starting at 0 and 2; mesh 1 gets no
        // batch.
        cursor_[mesh] = offset;
        if (counts_[mesh] == 0) continue;
        batches_.push_back({MeshId{mesh}, offset, counts_[mesh], false});
        offset += counts_[mesh];
    }
    for (const MeshInstance& instance : instances) {
        // This test must accept exactly the instances counted above, or records would spill into a
        // neighbouring mesh's range.
        if (!instance.mesh.Valid() || instance.material.color.a < kOpaqueAlpha) continue;
        WriteRecord(records_[cursor_[instance.mesh.value]++], instance);
    }

    // Blended: far to near, consecutive instances of one mesh share a batch.
    std::sort(blended_.begin(), blended_.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [distance, index] : blended_) {
        const MeshInstance& instance = instances[index];
        WriteRecord(records_[offset], instance);
        // Checking `transparent` keeps the first blended instance out of an opaque batch of the
        // same mesh. Only neighbours merge: sorted meshes A, A, B, A give three batches, because
        // joining the last A would break the far-to-near order.
        if (!batches_.empty() && batches_.back().transparent && batches_.back().mesh == instance.mesh) {
            ++batches_.back().count;
        } else {
            batches_.push_back({instance.mesh, offset, 1, true});
        }
        ++offset;
    }
}

}  // namespace engine
