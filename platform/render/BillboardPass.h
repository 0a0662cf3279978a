/*
 * Keeps the shader program, instance buffer and uniform locations needed to draw a batch; a GL
 * context must be current from construction to destruction, and Init must succeed before Draw.
 */
#pragma once
// Draws particles as camera-facing sprites from the sprite atlas, in one call.

#include "platform/render/BillboardBatcher.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlStreamBuffer.h"
#include "platform/render/GlTexture.h"

#include <glm/mat4x4.hpp>

#include <string>

namespace engine {

class BillboardPass {
public:
    BillboardPass();
    ~BillboardPass();
    // The destructor deletes vao_, so a copy would delete the same vertex array twice.
    BillboardPass(const BillboardPass&) = delete;
    BillboardPass& operator=(const BillboardPass&) = delete;

    bool Init(std::string* error);
    int Draw(const BillboardBatcher& batcher, const GlTexture& sprites, const glm::mat4& viewProjection,
             glm::vec3 cameraRight, glm::vec3 cameraUp);

private:
    GlProgram program_;
    GlStreamBuffer instances_;
    GLuint vao_ = 0;
    // GL silently ignores uniform writes to location -1.
    GLint viewProjection_ = -1, right_ = -1, up_ = -1, sprites_ = -1;
};

}  // namespace engine
