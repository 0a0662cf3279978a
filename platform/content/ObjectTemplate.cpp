#include "platform/content/ObjectTemplate.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

RS_DEFINE(ObjectTemplate, "engine") {}

ObjectTemplate::ObjectTemplate() = default;
ObjectTemplate::~ObjectTemplate() = default;

void ObjectTemplate::SetRoot(std::unique_ptr<SceneObject> root) {
    root_ = std::move(root);
}

std::unique_ptr<ObjectTemplate> ObjectTemplate::CreateEmpty(const std::string& name) {
    auto tpl = std::make_unique<ObjectTemplate>();
    tpl->SetName(name);
    tpl->root_ = SceneObject::CreateDetached(name);
    return tpl;
}

}  // namespace engine
