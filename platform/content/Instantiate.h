#pragma once
// Copies a template or a live object into the active scene (or under a parent) and wakes it:
// Awake and OnEnable run before the call returns, Start before the copy's first update.

#include "platform/content/ObjectTemplate.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// The copy keeps the original's local pose, relative to `parent` when given.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject* Instantiate(const ObjectTemplate& original, Transform* parent = nullptr);
/// The copy is placed at a world position and rotation.
SceneObject* Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent = nullptr);
SceneObject* Instantiate(const ObjectTemplate& original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent = nullptr);

/// A copy placed like the one above but inactive and not yet woken: Awake, OnEnable and Start
/// wait for its first activation. For pools, which make many objects long before they are used.
SceneObject* InstantiateInactive(const ObjectTemplate& original, const glm::vec3& position,
                                 const glm::quat& rotation, Transform* parent = nullptr);

/// Copies the object that `component` sits on and returns the copy's matching component.
template <typename T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
    SceneObject* copy = Instantiate(component.GetSceneObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

}  // namespace engine
