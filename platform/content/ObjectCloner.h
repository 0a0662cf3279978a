#pragma once
// Copies a scene object tree: every registered field is copied, then references that pointed
// inside the original are rewritten to point inside the copy; outside references are kept.

#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>

namespace engine {

class ObjectTemplate;

class ObjectCloner {
public:
    /// Empty when copying `tpl` ends; otherwise the line that says where its objects refer back
    /// to a template being copied (itself, or one that leads to it), naming the file and the JSON
    /// path of that reference. Such a copy would make copies of itself without end.
    static std::string FindTemplateCycle(const ObjectTemplate& tpl);

    /// A copy that is not yet live; place it in a scene to wake it.
    static std::unique_ptr<SceneObject> Clone(const SceneObject& original);
    /// Puts a copy in the scene (under `parent` when given) with an optional world pose, then wakes it.
    /// Returns null if the copy destroyed itself while waking.
    static SceneObject* Place(std::unique_ptr<SceneObject> copy, Transform* parent, const glm::vec3* position,
                              const glm::quat* rotation);

private:
    struct CloneState;
    static std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, CloneState& state);
};

}  // namespace engine
