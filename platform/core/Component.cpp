#include "platform/core/Component.h"

#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

const TypeInfo& Component::StaticType() {
    static const TypeInfo& info =
        TypeRegistry::DeclareRoot("engine.Component", "Component", &Object::StaticType());
    return info;
}
const TypeInfo& Component::GetType() const {
    return StaticType();
}

std::uint32_t Component::SlotOfClass(const std::type_info& type) {
    // Once per component, at its first search, so a level copy asks thousands of times in a
    // frame. Each thread remembers the numbers it was given by the address of the class's
    // type_info (no lock, no hash of the class name); the shared table, which compares names,
    // answers the first time. Numbers past kClassSlots are still handed out, and such classes
    // are cast every time.
    static thread_local std::unordered_map<const std::type_info*, std::uint32_t> known;
    if (const auto it = known.find(&type); it != known.end()) return it->second;
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::uint32_t> slots;
    std::uint32_t slot;
    {
        std::lock_guard<std::mutex> lock(mutex);
        slot = slots.emplace(std::type_index(type), static_cast<std::uint32_t>(slots.size())).first->second;
    }
    known.emplace(&type, slot);
    return slot;
}

Behaviour* Component::AsBehaviour() {
    return ComponentAs<Behaviour>(this);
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
