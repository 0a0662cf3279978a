#pragma once
// How a mesh surface looks. Materials travel with each instance (no material objects to
// manage), so any mix of colours still batches into one draw call per mesh.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Material {
    glm::vec4 color{1.0f};     ///< Base colour; alpha < 1 draws blended (fading), alpha 0 not at all.
    glm::vec3 emission{0.0f};  ///< Added after lighting (glowing parts).
    float metallic = 0.0f;     ///< 0 plastic, 1 metal (specular takes the base colour).
    float roughness = 0.5f;    ///< 0 sharp highlight, 1 none.
    bool unlit = false;        ///< Colour + emission only, no light.

    static Material Lit(glm::vec4 color, float roughness = 0.5f, float metallic = 0.0f) {
        Material m;
        m.color = color;
        m.roughness = roughness;
        m.metallic = metallic;
        return m;
    }
    static Material Unlit(glm::vec4 color) {
        Material m;
        m.color = color;
        m.unlit = true;
        return m;
    }
};

}  // namespace engine
