/*
 * Clears colour and depth, then optionally paints a two-colour vertical gradient over the whole
 * screen; Init must succeed before a gradient is drawn, since it builds the program and looks up
 * the uniforms.
 */
#include "platform/render/BackgroundPass.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// Vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), so no vertex buffer is needed.
const char* kVertex = R"(#version 330 core
out float vHeight;
void main() {
    // One triangle covering the screen.
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1));
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uBottom.rgb, uTop.rgb, clamp(vHeight, 0.0, 1.0)), 1.0);
}
)";

}  // namespace

BackgroundPass::BackgroundPass() {
    glGenVertexArrays(1, &vao_);
}

BackgroundPass::~BackgroundPass() {
    glDeleteVertexArrays(1, &vao_);
}

bool BackgroundPass::Init(std::string* error) {
    if (!program_.Build("background", kVertex, kFragment, error)) return false;
    top_ = program_.Uniform("uTop");
    bottom_ = program_.Uniform("uBottom");
    return true;
}

void BackgroundPass::Draw(glm::vec4 top, glm::vec4 bottom) {
    glClearColor(top.r, top.g, top.b, 1.0f);
    glClearDepth(1.0);
    // glClear obeys the depth mask; with the mask off, the old depth would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (bottom.a <= 0.0f) return;
    // With the depth test off OpenGL writes no depth either, so the cleared 1.0 survives the
    // gradient.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    program_.Use();
    glUniform4fv(top_, 1, glm::value_ptr(top));
    glUniform4fv(bottom_, 1, glm::value_ptr(bottom));
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
