#pragma once
// A mesh on the GPU: vertex array with positions (0), normals (1), uvs (2) and an index buffer.
// Instanced passes add their per-instance attributes to the same vertex array.

#include "platform/render/MeshData.h"

#include <epoxy/gl.h>

namespace engine {

class GlMesh {
public:
    explicit GlMesh(const MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Bind() const { glBindVertexArray(vao_); }
    GLsizei IndexCount() const { return indexCount_; }

private:
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace engine
