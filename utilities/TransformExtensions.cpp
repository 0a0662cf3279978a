/*
 * Computes rotations that face toward or away from a point, and searches a transform's descendants
 * by object name. The look overloads reduce their target to a world position, and the direction to
 * or from it goes through LookRotation, which handles zero and vertical directions. The searches
 * return plain pointers to transforms in the hierarchy.
 */
#include "utilities/TransformExtensions.h"

#include <glm/gtx/quaternion.hpp>

#include <deque>

namespace ZarvoGame::Utilities::Extensions {

using engine::SceneObject;
using engine::Transform;

glm::quat TransformExtensions::LookRotation(const glm::vec3& direction) {
    const float length = glm::length(direction);
    // Written as a negated test so that a NaN length also gives the identity rotation instead of
    // reaching the division.
    if (!(length > 1e-6f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 forward = direction / length;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Straight up or down there is no "up" to keep: turn the forward axis onto the direction.
    if (glm::length(glm::cross(up, forward)) < 1e-6f)
        return glm::rotation(glm::vec3(0.0f, 0.0f, 1.0f), forward);
    // Needs a unit direction that is not parallel to `up`, which the steps above ensure; the
    // result turns +Z onto `forward`.
    return glm::quatLookAtLH(forward, up);
}

void TransformExtensions::LookAt(Transform& self, const SceneObject& target) {
    const glm::vec3 direction = target.GetTransform().position() - self.position();
    if (glm::length(direction) > 1e-6f)
        self.SetRotation(LookRotation(direction));  // a target on top of us keeps the rotation
}

glm::quat TransformExtensions::GetLookAtRotation(const Transform& self, const glm::vec3& target) {
    return LookRotation(target - self.position());
}
glm::quat TransformExtensions::GetLookAtRotation(const Transform& self, const Transform& target) {
    return GetLookAtRotation(self, target.position());
}
glm::quat TransformExtensions::GetLookAtRotation(const Transform& self, const SceneObject& target) {
    return GetLookAtRotation(self, target.GetTransform().position());
}

// There is no distance test as in LookAt: a target at the same position sets the identity
// rotation.
void TransformExtensions::LookAwayFrom(Transform& self, const glm::vec3& target) {
    self.SetRotation(GetLookAwayFromRotation(self, target));
}
void TransformExtensions::LookAwayFrom(Transform& self, const Transform& target) {
    self.SetRotation(GetLookAwayFromRotation(self, target));
}
void TransformExtensions::LookAwayFrom(Transform& self, const SceneObject& target) {
    self.SetRotation(GetLookAwayFromRotation(self, target));
}

glm::quat TransformExtensions::GetLookAwayFromRotation(const Transform& self, const glm::vec3& target) {
    // The operands are swapped compared with GetLookAtRotation. With self at (0, 0, 5) and the
    // target at the origin, the direction is +Z, away from the target.
    return LookRotation(self.position() - target);
}
glm::quat TransformExtensions::GetLookAwayFromRotation(const Transform& self, const Transform& target) {
    return GetLookAwayFromRotation(self, target.position());
}
glm::quat TransformExtensions::GetLookAwayFromRotation(const Transform& self, const SceneObject& target) {
    return GetLookAwayFromRotation(self, target.GetTransform().position());
}

// Searches level by level using a queue, so a match nearer to the top wins over a deeper one, and
// child order decides within a level. `aParent` itself is tested first; null means that no name
// matched.
Transform* TransformExtensions::FindDeepComponentInChildren(Transform& aParent, std::string_view aName) {
    std::deque<Transform*> queue{&aParent};
    while (!queue.empty()) {
        Transform* next = queue.front();
        queue.pop_front();
        if (next->GetSceneObject().Name() == aName) return next;
        for (int i = 0; i < next->childCount(); ++i) queue.push_back(next->GetChild(i));
    }
    return nullptr;
}

// Adds at most one match per direct child: the child itself, or else the first match below it. A
// child A holding two objects named X, followed by a direct child X, gives the first X under A and
// then the direct one. The parent's own name is not tested.
std::vector<Transform*> TransformExtensions::FindDeepComponentsInChildren(Transform& parent,
                                                                          std::string_view childName) {
    std::vector<Transform*> found;
    for (int i = 0; i < parent.childCount(); ++i) {
        Transform* child = parent.GetChild(i);
        if (child->GetSceneObject().Name() == childName) {
            found.push_back(child);
        } else if (Transform* deeper = FindDeepComponentInChildren(*child, childName)) {
            found.push_back(deeper);
        }
    }
    return found;
}

// The returned list is separate from the hierarchy, so a caller can move children elsewhere while
// looping over it without shifting the indexes.
std::vector<Transform*> TransformExtensions::GetChildren(const Transform& parent) {
    std::vector<Transform*> children;
    children.reserve(static_cast<std::size_t>(parent.childCount()));
    for (int i = 0; i < parent.childCount(); ++i) children.push_back(parent.GetChild(i));
    return children;
}

}  // namespace ZarvoGame::Utilities::Extensions
