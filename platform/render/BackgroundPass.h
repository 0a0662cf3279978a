#pragma once
// Clears the frame, with a vertical gradient when the frame asks for one.

#include "platform/render/GlProgram.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {

class BackgroundPass {
public:
    BackgroundPass();
    ~BackgroundPass();
    BackgroundPass(const BackgroundPass&) = delete;
    BackgroundPass& operator=(const BackgroundPass&) = delete;

    bool Init(std::string* error);
    /// Clears colour and depth; draws the gradient when `bottom.a` > 0.
    void Draw(glm::vec4 top, glm::vec4 bottom);

private:
    GlProgram program_;
    GLuint vao_ = 0;
    GLint top_ = -1, bottom_ = -1;
};

}  // namespace engine
