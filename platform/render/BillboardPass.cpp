/*
 * Turns the batcher's instance records into textured quads with a single instanced draw. Init
 * compiles the shaders and looks up the uniform locations that Draw fills in, so it has to succeed
 * first. Draw uploads the records, and the vertex shader derives the four corners of each quad
 * from the vertex number, so there is no separate corner buffer.
 */
#include "platform/render/BillboardPass.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec4 aPositionSize;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aUv;
layout(location = 3) in vec4 aParams;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
flat out vec4 vColor;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) - 0.5;
    float c = cos(aParams.x), s = sin(aParams.x);
    vec2 r = vec2(c * corner.x + s * corner.y, -s * corner.x + c * corner.y);
    vec3 world = aPositionSize.xyz + (uRight * r.x + uUp * r.y) * aPositionSize.w;
    vUv = mix(aUv.xy, aUv.zw, vec2(corner.x + 0.5, 0.5 - corner.y));
    float alpha = aColor.a;
    // Premultiplied; additive particles keep their colour and cover nothing.
    vColor = vec4(aColor.rgb * alpha, aParams.y > 0.5 ? 0.0 : alpha);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uSprites;
out vec4 fragColor;
void main() {
    // Both premultiplied, so they multiply component by component.
    fragColor = vColor * texture(uSprites, vUv);
}
)";

}  // namespace

BillboardPass::BillboardPass() {
    glGenVertexArrays(1, &vao_);
}

BillboardPass::~BillboardPass() {
    glDeleteVertexArrays(1, &vao_);
}

bool BillboardPass::Init(std::string* error) {
    if (!program_.Build("billboard", kVertex, kFragment, error)) return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    right_ = program_.Uniform("uRight");
    up_ = program_.Uniform("uUp");
    sprites_ = program_.Uniform("uSprites");
    return true;
}

// Returns the number of draw calls issued, which is 0 for an empty batch.
int BillboardPass::Draw(const BillboardBatcher& batcher, const GlTexture& sprites,
                        const glm::mat4& viewProjection, glm::vec3 cameraRight, glm::vec3 cameraUp) {
    const auto& records = batcher.Instances();
    if (records.empty()) return 0;
    instances_.Upload(records.data(), records.size() * sizeof(BillboardInstanceData));
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(right_, 1, glm::value_ptr(cameraRight));
    glUniform3fv(up_, 1, glm::value_ptr(cameraUp));
    // A sampler uniform holds a texture unit number, so this has to agree with the number passed
    // to Bind.
    glUniform1i(sprites_, 1);
    sprites.Bind(1);
    // Attribute pointers are recorded in the bound vertex array, so it must be bound before they
    // are set.
    glBindVertexArray(vao_);
    instances_.BindInstanceAttributes(0, 4, sizeof(BillboardInstanceData), 0);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(records.size()));
    glBindVertexArray(0);
    return 1;
}

}  // namespace engine
