/*
 * Keeps the list of enabled renderers and works out where each one's primitive stands in the
 * world. Enabling and disabling move the renderer in and out of a shared EnabledSet, which All
 * exposes by reference without copying.
 */
#include "platform/scene/MeshRenderer.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
RS_DEFINE(MeshRenderer, "engine") {
    type.Field("mesh", &MeshRenderer::mesh)
        .Field("color", &MeshRenderer::color)
        .Field("emission", &MeshRenderer::emission)
        .Field("metallic", &MeshRenderer::metallic)
        .Field("roughness", &MeshRenderer::roughness)
        .Field("unlit", &MeshRenderer::unlit)
        .Field("offset", &MeshRenderer::offset)
        .Field("rotation", &MeshRenderer::rotation)
        .Field("size", &MeshRenderer::size)
        .Field("innerRadius", &MeshRenderer::innerRadius)
        .Field("outerRadius", &MeshRenderer::outerRadius)
        .Field("height", &MeshRenderer::height)
        .Field("spanDegrees", &MeshRenderer::spanDegrees)
        .Field("bevel", &MeshRenderer::bevel);
}

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return EnabledSet<MeshRenderer>::Items();
}

void MeshRenderer::OnEnable() {
    // The set is handed this renderer's own index field, and OnDisable must pass the same one
    // back.
    EnabledSet<MeshRenderer>::Add(this, enabledSetIndex_);
}

void MeshRenderer::OnDisable() {
    EnabledSet<MeshRenderer>::Remove(this, enabledSetIndex_);
}

glm::mat4 MeshRenderer::ModelMatrix() const {
    // Applies right to left: size, rotation, offset, then the object's transform. Unrotated, a
    // vertex at x = 0.5 with size 2 and offset 1 lands at 2 in object space.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), offset) *
                      glm::mat4_cast(Transform::FromEuler(rotation)) * glm::scale(glm::mat4(1.0f), size);
    return GetTransform().localToWorldMatrix() * local;
}

}  // namespace engine
