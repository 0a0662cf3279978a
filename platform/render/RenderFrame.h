#pragma once
// Everything one frame shows, as plain data: the camera, the light, meshes, particles,
// 3D labels and the 2D UI layer. The caller fills it (reusing it keeps its memory) and
// hands it to Renderer::Draw.

#include "platform/render/Material.h"
#include "platform/render/MeshId.h"
#include "platform/render/SpriteId.h"
#include "platform/render/UiDrawList.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace engine {

struct MeshInstance {
    MeshId mesh;
    Material material;
    glm::mat4 model{1.0f};
};

/// A camera-facing particle.
struct Billboard {
    glm::vec3 position{0.0f};
    float size = 0.1f;  ///< Width and height in world units.
    glm::vec4 color{1.0f};
    SpriteId sprite;  ///< Unset: the soft round "dot".
    float rotationDegrees = 0.0f;
    bool additive = false;  ///< Adds light instead of covering (sparks, glows).
};

enum class LabelFacing { Camera, Surface };

/// Text in the world: facing the camera, or lying on a surface given by `rotation`
/// (the text's right is the rotated +X, its up the rotated +Y, read from the -Z side).
struct TextLabel3D {
    std::string text;
    glm::vec3 position{0.0f};  ///< Centre of the text.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    LabelFacing facing = LabelFacing::Camera;
    float size = 0.5f;  ///< Em size in world units.
    glm::vec4 color{1.0f};
    bool bold = true;
    float outlineWidth = 0.0f;  ///< Fraction of the em size (at most ~0.15).
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool alwaysOnTop = false;  ///< Ignores depth (labels that must stay readable).
};

struct DirectionalLight {
    glm::vec3 direction{0.35f, -1.0f, 0.55f};  ///< The way the light travels.
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
};

struct RenderFrame {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec4 clearColor{0.55f, 0.78f, 0.95f, 1.0f};
    /// When its alpha is above 0 the background is a vertical gradient from clearColor (top) to this.
    glm::vec4 clearColorBottom{0.0f};
    DirectionalLight light;
    glm::vec3 ambient{0.45f, 0.47f, 0.55f};

    std::vector<MeshInstance> meshes;
    std::vector<Billboard> billboards;
    std::vector<TextLabel3D> labels;
    UiDrawList ui;

    /// Empties the lists, keeping their memory; camera and light stay.
    void Clear() {
        meshes.clear();
        billboards.clear();
        labels.clear();
        ui.Clear();
    }
};

}  // namespace engine
