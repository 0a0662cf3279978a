#include "platform/content/Instantiate.h"

#include "platform/content/AssetDatabase.h"
#include "platform/content/ObjectCloner.h"

namespace engine {
namespace {

/// The template's prototype, or null when there is none or copying it would never end (the
/// fault is reported once, like a file that cannot be read). The walk through the templates
/// it refers to is made once while no template changes, not at every copy (a coin stack makes
/// dozens of copies of one template in a frame).
const SceneObject* CopyableRoot(const ObjectTemplate& tpl) {
    const SceneObject* root = tpl.root();
    if (!root) return nullptr;
    ObjectTemplate::CycleCheck& check = tpl.cycleCheck();
    if (const std::uint64_t now = ObjectTemplate::Generation(); check.generation != now) {
        check.fault = ObjectCloner::FindTemplateCycle(tpl);
        check.generation = now;
    }
    if (check.fault.empty()) return root;
    AssetDatabase::ReportFault(check.fault);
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
