#pragma once
// Packs the frame's particles for the billboard shader, far to near so blending layers right.

#include "platform/render/RenderFrame.h"
#include "platform/render/SpriteAtlas.h"

#include <glm/vec4.hpp>

#include <vector>

namespace engine {

/// What the billboard shader reads per particle (64 bytes).
struct BillboardInstanceData {
    glm::vec4 positionSize{0.0f};  ///< xyz position, w size.
    glm::vec4 color{1.0f};
    glm::vec4 uv{0.0f};
    glm::vec4 params{0.0f};  ///< x: rotation in radians, y: 1 for additive.
};

class BillboardBatcher {
public:
    void Build(const std::vector<Billboard>& billboards, const SpriteAtlas& sprites,
               glm::vec3 cameraPosition);
    const std::vector<BillboardInstanceData>& Instances() const { return records_; }

private:
    std::vector<BillboardInstanceData> records_;
    std::vector<std::pair<float, std::uint32_t>> order_;
};

}  // namespace engine
