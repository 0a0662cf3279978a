#pragma once
// Draws the 3D text labels from the glyph atlas: depth-tested ones, then those on top.

#include "platform/render/GlProgram.h"
#include "platform/render/GlStreamBuffer.h"
#include "platform/render/GlTexture.h"
#include "platform/render/LabelBuilder.h"

#include <glm/mat4x4.hpp>

#include <string>

namespace engine {

class LabelPass {
public:
    LabelPass();
    ~LabelPass();
    LabelPass(const LabelPass&) = delete;
    LabelPass& operator=(const LabelPass&) = delete;

    bool Init(std::string* error);
    int Draw(const LabelBuilder& labels, const GlTexture& glyphs, const glm::mat4& viewProjection);

private:
    GlProgram program_;
    GlStreamBuffer instances_;
    GLuint vao_ = 0;
    GLint viewProjection_ = -1, glyphs_ = -1;
};

}  // namespace engine
