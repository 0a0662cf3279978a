#pragma once
// Facing towards or away from a target with the world up axis as up, and searches of a
// hierarchy for children by exact (case-sensitive) name.

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace ZarvoGame::Utilities::Extensions {

class TransformExtensions {
public:
    /// Turns `self` so that its forward axis points at `target`'s world position.
    static void LookAt(engine::Transform& self, const engine::SceneObject& target);

    /// The rotation that faces from `self` towards the target.
    static glm::quat GetLookAtRotation(const engine::Transform& self, const glm::vec3& target);
    static glm::quat GetLookAtRotation(const engine::Transform& self, const engine::Transform& target);
    static glm::quat GetLookAtRotation(const engine::Transform& self, const engine::SceneObject& target);

    /// Turns `self` to face directly away from the target.
    static void LookAwayFrom(engine::Transform& self, const glm::vec3& target);
    static void LookAwayFrom(engine::Transform& self, const engine::Transform& target);
    static void LookAwayFrom(engine::Transform& self, const engine::SceneObject& target);

    /// The rotation that faces from the target through `self` and on.
    static glm::quat GetLookAwayFromRotation(const engine::Transform& self, const glm::vec3& target);
    static glm::quat GetLookAwayFromRotation(const engine::Transform& self, const engine::Transform& target);
    static glm::quat GetLookAwayFromRotation(const engine::Transform& self,
                                             const engine::SceneObject& target);

    /// Breadth-first search from `aParent` itself; the shallowest, first-in-child-order match, or nullptr.
    static engine::Transform* FindDeepComponentInChildren(engine::Transform& aParent, std::string_view aName);
    /// For each direct child in order: the child itself when it has the name, otherwise the
    /// nearest match below it. `parent` itself is never a result.
    static std::vector<engine::Transform*> FindDeepComponentsInChildren(engine::Transform& parent,
                                                                        std::string_view childName);
    /// The direct children in child order.
    static std::vector<engine::Transform*> GetChildren(const engine::Transform& parent);

    /// A rotation whose forward axis is `direction` and whose up is as near world up as it can
    /// be; identity for a zero direction.
    static glm::quat LookRotation(const glm::vec3& direction);
};

}  // namespace ZarvoGame::Utilities::Extensions
