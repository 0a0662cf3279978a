#pragma once
// What a scene object looks like: a primitive mesh and a material. The renderer backend
// draws every enabled MeshRenderer; game logic never needs it.

#include "platform/base/Color.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EnabledSet.h"
#include "platform/core/TypeRegistry.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

enum class PrimitiveMesh { Cube, Sphere, Cylinder, Capsule, Quad, Torus, RingSegment };

class MeshRenderer : public Behaviour {
    RS_OBJECT(MeshRenderer, Behaviour)
public:
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    Color color;
    Color emission = Color(0, 0, 0, 1);
    float metallic = 0.0f;
    float roughness = 0.5f;
    bool unlit = false;
    /// Local offset, rotation (Euler degrees) and scale of the mesh on its object.
    glm::vec3 offset{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 size{1.0f};
    // Ring segments (arc bricks): radii and height in local units, span in degrees.
    float innerRadius = 1.0f;
    float outerRadius = 1.5f;
    float height = 0.5f;
    float spanDegrees = 30.0f;
    float bevel = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    /// Every enabled renderer in an active object, in enable order.
    static const std::vector<MeshRenderer*>& All();
    /// The mesh's model matrix in world space.
    glm::mat4 ModelMatrix() const;

private:
    friend class EnabledSet<MeshRenderer>;
    int enabledSetIndex_ = -1;
};

}  // namespace engine
