/*
 * Draws glyph records as instanced quads that sample a distance field. Init must succeed before
 * Draw, since it builds the program and looks up the uniforms. Draw uploads all records once, then
 * issues up to two calls over the same buffer: the depth-tested range and the range on top.
 */
#include "platform/render/LabelPass.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// No vertex buffer supplies corners: gl_VertexID 0 to 3 gives (0,0), (1,0), (0,1), (1,1), the
// order a triangle strip needs. Layout y runs down while aUp points up, hence the subtraction.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec4 aOrigin;
layout(location = 1) in vec4 aRight;
layout(location = 2) in vec4 aUp;
layout(location = 3) in vec4 aRect;
layout(location = 4) in vec4 aUv;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aOutlineColor;
uniform mat4 uViewProjection;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vOutlineColor;
flat out float vThreshold;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vec2 local = aRect.xy + corner * aRect.zw;  // Em, y down.
    vec3 world = aOrigin.xyz + aRight.xyz * local.x - aUp.xyz * local.y;
    vUv = mix(aUv.xy, aUv.zw, corner);
    vColor = aColor;
    vOutlineColor = aOutlineColor;
    vThreshold = aOrigin.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The edge width follows the field's screen-space change, so edges stay about a pixel soft at any
// distance; its floor keeps the two smoothstep edges apart where the field is flat. Colours are
// multiplied by alpha before mixing, so the output is premultiplied.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vOutlineColor;
flat in float vThreshold;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    float d = texture(uGlyphs, vUv).r;
    float w = max(fwidth(d) * 0.75, 1e-4);
    float body = smoothstep(0.5 - w, 0.5 + w, d);
    float shape = smoothstep(vThreshold - w, vThreshold + w, d);
    vec4 fill = vec4(vColor.rgb * vColor.a, vColor.a);
    vec4 outline = vec4(vOutlineColor.rgb * vOutlineColor.a, vOutlineColor.a);
    fragColor = mix(outline, fill, body) * shape;
    if (fragColor.a < 0.004) discard;
}
)";

}  // namespace

LabelPass::LabelPass() {
    glGenVertexArrays(1, &vao_);
}

LabelPass::~LabelPass() {
    glDeleteVertexArrays(1, &vao_);
}

bool LabelPass::Init(std::string* error) {
    if (!program_.Build("label", kVertex, kFragment, error)) return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    glyphs_ = program_.Uniform("uGlyphs");
    return true;
}

// Returns the number of draw calls issued, 0 to 2.
int LabelPass::Draw(const LabelBuilder& labels, const GlTexture& glyphs, const glm::mat4& viewProjection) {
    const auto& records = labels.Glyphs();
    if (records.empty()) return 0;
    instances_.Upload(records.data(), records.size() * sizeof(LabelGlyphData));
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(glyphs_, 0);
    glyphs.Bind(0);
    glBindVertexArray(vao_);
    int drawCalls = 0;
    const std::size_t tested = labels.DepthTestedCount();
    if (tested > 0) {
        // The 7 matches the vec4 members of LabelGlyphData and shader locations 0 to 6; the three
        // must change together.
        instances_.BindInstanceAttributes(0, 7, sizeof(LabelGlyphData), 0);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(tested));
        ++drawCalls;
    }
    if (records.size() > tested) {
        glDisable(GL_DEPTH_TEST);
        // Re-pointing the attributes makes instance 0 of this call read record `tested`.
        instances_.BindInstanceAttributes(0, 7, sizeof(LabelGlyphData), tested);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(records.size() - tested));
        glEnable(GL_DEPTH_TEST);
        ++drawCalls;
    }
    glBindVertexArray(0);
    return drawCalls;
}

}  // namespace engine
