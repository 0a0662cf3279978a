/*
 * Draws the batches of a MeshBatcher with one instanced call each. Init must succeed first; Upload
 * then copies the records of all batches into one stream buffer, and Draw can run on it once for
 * the opaque batches and once for the blended ones. Blending, depth and culling are not set here,
 * so the caller must set them before each Draw.
 */
#include "platform/render/MeshPass.h"

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// Locations 3 to 9 advance per instance and must agree with the call to BindInstanceAttributes in
// Draw. The normal is divided by the squared length of each model column and then multiplied by
// the model: with a scale of 2 along x, its x becomes 1/4 * 2 = 1/2, the inverse scale. This holds
// only while the columns are perpendicular, so a sheared model would tilt the normals, and a zero
// scale divides by zero.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;
layout(location = 9) in vec4 aSurface;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
flat out vec4 vColor;
flat out vec4 vEmission;
flat out vec4 vSurface;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse-transpose of a rotation-and-scale matrix without inverting it.
    vec3 invScale2 = 1.0 / vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz),
                                dot(aModel2.xyz, aModel2.xyz));
    vNormal = mat3(model) * (aNormal * invScale2);
    vWorld = world.xyz;
    vColor = aColor;
    vEmission = aEmission;
    vSurface = aSurface;
    gl_Position = uViewProjection * world;
}
)";

// An emission w above 0.5 skips lighting and outputs base plus emission. Otherwise surface x is
// metallic and y is roughness. The wrapped diffuse reaches zero at nl = -0.2 instead of 0, and at
// nl = 0 still gives 0.2 / 1.2, about 0.17. Shininess runs from 2 at roughness 1 to about 3260 at
// the lower clamp of 0.03. The highlight is scaled by max(nl, 0), so sides turned from the light
// get none despite the wrap.
const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec4 vEmission;
flat in vec4 vSurface;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 base = vColor.rgb;
    if (vEmission.w > 0.5) {
        fragColor = vec4(base + vEmission.rgb, vColor.a);
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -normalize(uLightDirection);
    vec3 v = normalize(uCameraPosition - vWorld);
    float metallic = clamp(vSurface.x, 0.0, 1.0);
    float roughness = clamp(vSurface.y, 0.03, 1.0);
    float nl = dot(n, l);
    // Slightly wrapped diffuse: shaded sides keep some shape instead of going flat.
    float diffuse = max((nl + 0.2) / 1.2, 0.0);
    vec3 ambient = uAmbient * mix(0.7, 1.1, 0.5 + 0.5 * n.y);
    vec3 h = normalize(l + v);
    float shininess = exp2(11.0 * (1.0 - roughness) + 1.0);
    float specular = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.13 * max(nl, 0.0);
    vec3 specularColor = mix(vec3(0.04), base, metallic);
    vec3 diffuseColor = base * (1.0 - metallic);
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 4.0);
    vec3 color = diffuseColor * (ambient + uLightColor * diffuse)
               + specularColor * uLightColor * specular
               + specularColor * ambient * metallic
               + ambient * fresnel * 0.2 * (1.0 - 0.5 * roughness)
               + vEmission.rgb;
    fragColor = vec4(color, vColor.a);
}
)";

}  // namespace

bool MeshPass::Init(std::string* error) {
    if (!program_.Build("mesh", kVertex, kFragment, error)) return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    cameraPosition_ = program_.Uniform("uCameraPosition");
    lightDirection_ = program_.Uniform("uLightDirection");
    lightColor_ = program_.Uniform("uLightColor");
    ambient_ = program_.Uniform("uAmbient");
    return true;
}

// Batches refer to their records by position, so call this after the batcher's Build and before
// the Draw calls that use it.
void MeshPass::Upload(const MeshBatcher& batcher) {
    const auto& records = batcher.Instances();
    instances_.Upload(records.data(), records.size() * sizeof(MeshInstanceData));
}

// Returns the number of draw calls issued; a batch whose mesh id is unknown to the library is
// skipped and not counted.
int MeshPass::Draw(const MeshBatcher& batcher, const MeshLibrary& meshes, const RenderFrame& frame,
                   glm::vec3 cameraPosition, bool transparent) {
    int drawCalls = 0;
    bool prepared = false;
    for (const MeshBatch& batch : batcher.Batches()) {
        if (batch.transparent != transparent) continue;
        const GlMesh* mesh = meshes.Get(batch.mesh);
        if (!mesh) continue;
        // The program and uniforms are set at the first batch that really draws, so a call with
        // nothing to draw leaves the current program alone.
        if (!prepared) {
            program_.Use();
            const glm::mat4 viewProjection = frame.projection * frame.view;
            glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
            glUniform3fv(cameraPosition_, 1, glm::value_ptr(cameraPosition));
            // A zero direction would light nothing (NaN): fall back to the default sun.
            const glm::vec3 direction = glm::dot(frame.light.direction, frame.light.direction) > 1e-12f
                                            ? frame.light.direction
                                            : DirectionalLight{}.direction;
            glUniform3fv(lightDirection_, 1, glm::value_ptr(direction));
            const glm::vec3 light = frame.light.color * frame.light.intensity;
            glUniform3fv(lightColor_, 1, glm::value_ptr(light));
            glUniform3fv(ambient_, 1, glm::value_ptr(frame.ambient));
            prepared = true;
        }
        mesh->Bind();
        // Seven vec4 attributes from location 3 fill locations 3 to 9: four matrix columns,
        // colour, emission and surface. The draw call below has no parameter for a first instance,
        // so batch.first goes in here and the attributes are set again for each batch.
        instances_.BindInstanceAttributes(3, 7, sizeof(MeshInstanceData), batch.first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->IndexCount(), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        ++drawCalls;
    }
    // Unbinding keeps later buffer and attribute calls from changing the last mesh's vertex array.
    glBindVertexArray(0);
    return drawCalls;
}

}  // namespace engine
