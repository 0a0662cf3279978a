/*
 * Drops particles without size or alpha, sorts the rest by distance from the camera and writes one
 * instance record for each in that order. Both buffers are refilled by each Build, so Instances()
 * shows the latest call's result.
 */
#include "platform/render/BillboardBatcher.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>

namespace engine {

void BillboardBatcher::Build(const std::vector<Billboard>& billboards, const SpriteAtlas& sprites,
                             glm::vec3 cameraPosition) {
    order_.clear();
    for (std::uint32_t i = 0; i < billboards.size(); ++i) {
        const Billboard& b = billboards[i];
        if (b.size <= 0.0f || b.color.a <= 0.0f) continue;
        const glm::vec3 offset = b.position - cameraPosition;
        // Squared distance sorts the same as distance without a square root: distances 3 and 5
        // give 9 and 25, so 25 comes first.
        order_.emplace_back(glm::dot(offset, offset), i);
    }
    std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const SpriteId dot = sprites.Find("dot");
    records_.resize(order_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const Billboard& b = billboards[order_[i].second];
        BillboardInstanceData& r = records_[i];
        r.positionSize = glm::vec4(b.position, b.size);
        r.color = b.color;
        // A particle without a valid sprite falls back to "dot".
        r.uv = sprites.Info(b.sprite.Valid() ? b.sprite : dot).uv;
        r.params = glm::vec4(glm::radians(b.rotationDegrees), b.additive ? 1.0f : 0.0f, 0.0f, 0.0f);
    }
}

}  // namespace engine
