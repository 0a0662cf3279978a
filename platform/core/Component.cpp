#include "platform/core/Component.h"

#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

const TypeInfo& Component::StaticType() {
    static const TypeInfo& info =
        TypeRegistry::DeclareRoot("engine.Component", "Component", &Object::StaticType());
    return info;
}
const TypeInfo& Component::GetType() const {
    return StaticType();
}

Behaviour* Component::AsBehaviour() {
    return behaviour_ ? static_cast<Behaviour*>(this) : nullptr;
}

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}
const std::string& Component::Tag() const {
    return owner_->tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return owner_->CompareTag(tag);
}

void Component::DestroyNow() {
    if (!owner_) return;
    if (dynamic_cast<Transform*>(this)) return;  // a transform goes only with its object
    owner_->RemoveComponent(this);
}

}  // namespace engine
