#pragma once
// Draws the mesh batches: instanced, lit by one directional light plus ambient.

#include "platform/render/GlProgram.h"
#include "platform/render/GlStreamBuffer.h"
#include "platform/render/MeshBatcher.h"
#include "platform/render/MeshLibrary.h"

#include <string>

namespace engine {

class MeshPass {
public:
    bool Init(std::string* error);
    /// Uploads the records once, then draws the opaque batches (or the blended ones).
    void Upload(const MeshBatcher& batcher);
    int Draw(const MeshBatcher& batcher, const MeshLibrary& meshes, const RenderFrame& frame,
             glm::vec3 cameraPosition, bool transparent);

private:
    GlProgram program_;
    GlStreamBuffer instances_;
    GLint viewProjection_ = -1, cameraPosition_ = -1, lightDirection_ = -1, lightColor_ = -1, ambient_ = -1;
};

}  // namespace engine
