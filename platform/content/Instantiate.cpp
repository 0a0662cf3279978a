#include "platform/content/Instantiate.h"

#include "platform/content/AssetDatabase.h"
#include "platform/content/ObjectCloner.h"

namespace engine {
namespace {

/// The template's prototype, or null when there is none or copying it would never end (the
/// fault is reported once, like a file that cannot be read).
const SceneObject* CopyableRoot(const ObjectTemplate& tpl) {
    if (!tpl.root()) return nullptr;
    const std::string cycle = ObjectCloner::FindTemplateCycle(tpl);
    if (cycle.empty()) return tpl.root();
    AssetDatabase::ReportFault(cycle);
    return nullptr;
}

}  // namespace

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    return ObjectCloner::Place(ObjectCloner::Clone(original), parent, nullptr, nullptr);
}

SceneObject* Instantiate(const ObjectTemplate& original, Transform* parent) {
    const SceneObject* root = CopyableRoot(original);
    if (!root) return nullptr;
    return ObjectCloner::Place(ObjectCloner::Clone(*root), parent, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent) {
    return ObjectCloner::Place(ObjectCloner::Clone(original), parent, &position, &rotation);
}

SceneObject* Instantiate(const ObjectTemplate& original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent) {
    const SceneObject* root = CopyableRoot(original);
    if (!root) return nullptr;
    return ObjectCloner::Place(ObjectCloner::Clone(*root), parent, &position, &rotation);
}

SceneObject* InstantiateInactive(const ObjectTemplate& original, const glm::vec3& position,
                                 const glm::quat& rotation, Transform* parent) {
    const SceneObject* root = CopyableRoot(original);
    if (!root) return nullptr;
    std::unique_ptr<SceneObject> copy = ObjectCloner::Clone(*root);
    copy->SetActive(false);  // still detached: only the flag changes
    return ObjectCloner::Place(std::move(copy), parent, &position, &rotation);
}

}  // namespace engine
