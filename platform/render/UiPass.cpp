/*
 * Draws batched UI quads with one shader program and instanced four-vertex strips. The vertex
 * shader builds each quad from per-instance data alone, and the fragment shader picks rectangle,
 * sprite, glyph or image shading by a kind number, so different shapes can share a draw call. Init
 * has to succeed before Draw, and both need a current GL context. Draw uploads the quads once,
 * then walks the batches in order, changing only the scissor box, the image texture and the
 * attribute start between calls.
 */
#include "platform/render/UiPass.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The corner comes from gl_VertexID: 0 to 3 give (0,0), (1,0), (0,1) and (1,1), the order a
// triangle strip needs. aRect is position and size, and aFill.z is the rotation in radians,
// applied about the centre. vLocal stays unrotated so that the fragment shader can measure shapes
// and fills in the quad's own axes. The last line flips y for GL: on a 540 x 960 canvas, (0, 0)
// becomes (-1, 1) and (270, 480) becomes (0, 0).
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec4 aRect;
layout(location = 1) in vec4 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutlineColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
layout(location = 6) in vec4 aSlice;
uniform vec2 uCanvas;
out vec2 vLocal;
out vec2 vUv;
flat out vec4 vRect;
flat out vec4 vUvRect;
flat out vec4 vColor;
flat out vec4 vOutlineColor;
flat out vec4 vShape;
flat out vec4 vFill;
flat out vec4 vSlice;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vec2 halfSize = aRect.zw * 0.5;
    vLocal = (corner - 0.5) * aRect.zw;  // From the centre, unrotated.
    float c = cos(aFill.z), s = sin(aFill.z);
    vec2 turned = vec2(c * vLocal.x - s * vLocal.y, s * vLocal.x + c * vLocal.y);  // Clockwise on screen.
    vec2 position = aRect.xy + halfSize + turned;
    vUv = mix(aUv.xy, aUv.zw, corner);
    vRect = aRect;
    vUvRect = aUv;
    vColor = aColor;
    vOutlineColor = aOutlineColor;
    vShape = aShape;
    vFill = aFill;
    vSlice = aSlice;
    gl_Position = vec4(position.x / uCanvas.x * 2.0 - 1.0, 1.0 - position.y / uCanvas.y * 2.0, 0.0, 1.0);
}
)";

// vShape.x picks the branch: 0 a rounded box, 2 a distance-field glyph, 1 a sprite and otherwise
// an image. The result is a premultiplied colour scaled by the fill mask, so blending has to
// expect that; sprite and image texels are used as they come and must be premultiplied already.
// vFill.w is the fill origin plus 4 for counter-clockwise, so 6 means counter-clockwise from the
// top. A point straight right of the centre is a quarter turn from the top, so a clockwise radial
// fill starting there reaches it at amount 0.25.
const char* kFragment = R"(#version 330 core
in vec2 vLocal;
in vec2 vUv;
flat in vec4 vRect;
flat in vec4 vUvRect;
flat in vec4 vColor;
flat in vec4 vOutlineColor;
flat in vec4 vShape;
flat in vec4 vFill;
flat in vec4 vSlice;
uniform sampler2D uGlyphs;
uniform sampler2D uSprites;
uniform sampler2D uImage;
out vec4 fragColor;

const float kTau = 6.2831853;

vec4 premultiply(vec4 c) { return vec4(c.rgb * c.a, c.a); }

float roundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 d = abs(p) - halfSize + vec2(radius);
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0) - radius;
}

// Nine-slice: fixed-size borders, stretched middle.
float sliceAxis(float t, float size, float border, float u0, float u1, float uvBorder) {
    if (t < border) return u0 + t / border * uvBorder;
    if (t > size - border) return u1 - (size - t) / border * uvBorder;
    return mix(u0 + uvBorder, u1 - uvBorder, (t - border) / max(size - 2.0 * border, 1e-4));
}

float fillMask(vec2 p, vec2 halfSize, float px) {
    int mode = int(vFill.x + 0.5);
    float amount = vFill.y;
    int origin = int(vFill.w + 0.5) & 3;
    bool clockwise = int(vFill.w + 0.5) < 4;
    if (mode == 1) {
        float along = origin == 0 ? p.x + halfSize.x : halfSize.x - p.x;
        return clamp((amount * 2.0 * halfSize.x - along) / px + 0.5, 0.0, 1.0);
    }
    if (mode == 2) {
        float along = origin == 0 ? halfSize.y - p.y : p.y + halfSize.y;
        return clamp((amount * 2.0 * halfSize.y - along) / px + 0.5, 0.0, 1.0);
    }
    if (mode == 3) {
        if (amount >= 1.0) return 1.0;
        if (amount <= 0.0) return 0.0;
        // Turns clockwise from 12 o'clock (y points down), then from the chosen origin.
        float fromTop = atan(p.x, -p.y) / kTau;
        float start = origin == 0 ? 0.5 : (origin == 1 ? 0.25 : (origin == 2 ? 0.0 : 0.75));
        float angle = fract(clockwise ? fromTop - start : start - fromTop);
        float arc = length(p) * kTau;
        return clamp(min((amount - angle) * arc, angle * arc) / px + 0.5, 0.0, 1.0);
    }
    return 1.0;
}

void main() {
    vec2 halfSize = vRect.zw * 0.5;
    vec2 p = vLocal;
    float px = max(length(fwidth(p)) * 0.7071, 1e-4);  // Reference pixels per screen pixel.
    int kind = int(vShape.x + 0.5);
    float mask = fillMask(p, halfSize, px);
    vec4 color;
    if (kind == 0) {
        float d = roundedBox(p, halfSize, vShape.y);
        float soft = max(vShape.w, px);
        float coverage = clamp(0.5 - d / soft, 0.0, 1.0);
        if (vShape.w > 0.0) coverage = 1.0 - smoothstep(-soft * 0.5, soft * 0.5, d);
        vec4 fill = premultiply(vColor);
        if (vShape.z > 0.0) {
            float inner = clamp(0.5 - (d + vShape.z) / px, 0.0, 1.0);
            fill = mix(premultiply(vOutlineColor), fill, inner);
        }
        color = fill * coverage;
    } else if (kind == 2) {
        float d = texture(uGlyphs, vUv).r;
        float w = max(fwidth(d) * 0.75, 1e-4);
        float body = smoothstep(vShape.y - w, vShape.y + w, d);
        float shape = smoothstep(vShape.z - w, vShape.z + w, d);
        color = mix(premultiply(vOutlineColor), premultiply(vColor), body) * shape;
    } else {
        vec2 uv = vUv;
        if (vSlice.x > 0.0) {
            vec2 t = p + halfSize;
            uv = vec2(sliceAxis(t.x, vRect.z, vSlice.x, vUvRect.x, vUvRect.z, vSlice.y),
                      sliceAxis(t.y, vRect.w, vSlice.x, vUvRect.y, vUvRect.w, vSlice.z));
        }
        // Gradients of the unsliced coordinates: the sliced ones jump at the seams, which
        // would pick a tiny mip level there and leave notches.
        vec2 gx = dFdx(vUv), gy = dFdy(vUv);
        vec4 texel = kind == 1 ? textureGrad(uSprites, uv, gx, gy) : textureGrad(uImage, uv, gx, gy);
        color = premultiply(vColor) * texel;
    }
    fragColor = color * mask;
}
)";

}  // namespace

// A core profile context refuses to draw without a bound vertex array. It is created here, so a
// context must already be current.
UiPass::UiPass() {
    glGenVertexArrays(1, &vao_);
}

UiPass::~UiPass() {
    glDeleteVertexArrays(1, &vao_);
}

// A failed build returns before the lookups, leaving the locations at -1. The names must match the
// uniforms declared in the shaders.
bool UiPass::Init(std::string* error) {
    if (!program_.Build("ui", kVertex, kFragment, error)) return false;
    canvas_ = program_.Uniform("uCanvas");
    glyphs_ = program_.Uniform("uGlyphs");
    sprites_ = program_.Uniform("uSprites");
    image_ = program_.Uniform("uImage");
    return true;
}

int UiPass::Draw(const UiBatcher& batcher, glm::vec2 canvasSize, glm::ivec2 drawableSize,
                 const GlTexture& glyphs, const GlTexture& sprites,
                 const std::function<const GlTexture*(TextureId)>& image) {
    const auto& quads = batcher.Quads();
    // Besides skipping empty work, this guards the divisions by the canvas size, here and in the
    // vertex shader.
    if (quads.empty() || canvasSize.x <= 0.0f || canvasSize.y <= 0.0f) return 0;
    // All batches share this one upload; each one later selects its own range by its first quad.
    instances_.Upload(quads.data(), quads.size() * sizeof(UiQuadData));
    program_.Use();
    glUniform2f(canvas_, canvasSize.x, canvasSize.y);
    // Samplers take texture unit numbers, not texture names: glyphs on 0, sprites on 1, the
    // current image on 2.
    glUniform1i(glyphs_, 0);
    glUniform1i(sprites_, 1);
    glUniform1i(image_, 2);
    glyphs.Bind(0);
    sprites.Bind(1);
    glBindVertexArray(vao_);
    // The two axes scale separately, since the canvas is stretched over the drawable.
    const glm::vec2 scale = glm::vec2(drawableSize) / canvasSize;
    int drawCalls = 0;
    for (const UiBatch& batch : batcher.Batches()) {
        if (batch.count == 0) continue;
        if (batch.clipped) {
            // Edges are rounded outwards so that partly covered pixels stay visible. With a scale
            // of 2, a clip at x 10.2 and 5 wide covers 20.4 to 30.4, which becomes pixels 20 to
            // 31.
            const int x0 = static_cast<int>(std::floor(batch.clip.x * scale.x));
            const int x1 = static_cast<int>(std::ceil((batch.clip.x + batch.clip.width) * scale.x));
            const int y0 = static_cast<int>(std::floor(batch.clip.y * scale.y));
            const int y1 = static_cast<int>(std::ceil((batch.clip.y + batch.clip.height) * scale.y));
            glEnable(GL_SCISSOR_TEST);
            // Scissor boxes count from the bottom, so the lower edge y1 gives the origin: rows 200
            // to 300 of a 1920 pixel high drawable start at 1620. A negative size would be a GL
            // error that leaves the previous box in force, hence the clamp to 0.
            glScissor(x0, drawableSize.y - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (batch.texture.Valid()) {
            // An empty std::function throws when called, so it is tested first.
            if (const GlTexture* texture = image ? image(batch.texture) : nullptr) texture->Bind(2);
        }
        // The seven attributes are locations 0 to 6 of the vertex shader. They are pointed at the
        // batch's first quad again for each draw, because GL 3.3 has no base-instance draw call.
        instances_.BindInstanceAttributes(0, 7, sizeof(UiQuadData), batch.first);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count));
        ++drawCalls;
    }
    // A scissor left on would also cut later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return drawCalls;
}

}  // namespace engine
