#pragma once
// Draws the UI quads over the scene in submission order, one call per batch.

#include "platform/render/GlProgram.h"
#include "platform/render/GlStreamBuffer.h"
#include "platform/render/GlTexture.h"
#include "platform/render/UiBatcher.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string>

namespace engine {

class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool Init(std::string* error);
    /// `image` finds the GL texture of an image id (null when unknown).
    int Draw(const UiBatcher& batcher, glm::vec2 canvasSize, glm::ivec2 drawableSize, const GlTexture& glyphs,
             const GlTexture& sprites, const std::function<const GlTexture*(TextureId)>& image);

private:
    GlProgram program_;
    GlStreamBuffer instances_;
    GLuint vao_ = 0;
    GLint canvas_ = -1, glyphs_ = -1, sprites_ = -1, image_ = -1;
};

}  // namespace engine
