#include "platform/content/Instantiate.h"

#include "platform/content/ObjectCloner.h"

namespace engine {

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    return ObjectCloner::Place(ObjectCloner::Clone(original), parent, nullptr, nullptr);
}

SceneObject* Instantiate(const ObjectTemplate& original, Transform* parent) {
    if (!original.root()) return nullptr;
    return ObjectCloner::Place(ObjectCloner::Clone(*original.root()), parent, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent) {
    return ObjectCloner::Place(ObjectCloner::Clone(original), parent, &position, &rotation);
}

SceneObject* Instantiate(const ObjectTemplate& original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent) {
    if (!original.root()) return nullptr;
    return ObjectCloner::Place(ObjectCloner::Clone(*original.root()), parent, &position, &rotation);
}

SceneObject* InstantiateInactive(const ObjectTemplate& original, const glm::vec3& position,
                                 const glm::quat& rotation, Transform* parent) {
    if (!original.root()) return nullptr;
    std::unique_ptr<SceneObject> copy = ObjectCloner::Clone(*original.root());
    copy->SetActive(false);  // still detached: only the flag changes
    return ObjectCloner::Place(std::move(copy), parent, &position, &rotation);
}

}  // namespace engine
