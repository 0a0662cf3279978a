#include "platform/content/ObjectCloner.h"

#include "platform/base/Log.h"
#include "platform/content/LoadContext.h"
#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfo.h"

#include <typeinfo>

namespace engine {

struct ObjectCloner::CloneState {
    RemapContext map;
    std::vector<Component*> copies;
};

std::unique_ptr<SceneObject> ObjectCloner::CopyTree(const SceneObject& original, CloneState& state) {
    auto copy = SceneObject::CreateDetached(original.Name());
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    copy->activeSelf_ = original.activeSelf();
    const Transform& from = original.GetTransform();
    Transform& to = copy->GetTransform();
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    state.map.Add(&original, copy.get());
    state.map.Add(&from, &to);

    const auto& components = original.components();
    for (std::size_t i = 1; i < components.size(); ++i) {  // [0] is the transform
        const Component& source = *components[i];
        const TypeInfo& type = source.GetType();
        std::unique_ptr<Object> created = type.Create();
        if (!created || typeid(*created) != typeid(source)) {
            Log::Error("Component of type {} on '{}' is not registered for copying and was left out",
                       typeid(source).name(), original.Name());
            continue;
        }
        for (const FieldInfo* field : type.AllFields()) field->Copy(*created, source);
        auto* component = static_cast<Component*>(created.release());
        if (auto* b = dynamic_cast<Behaviour*>(component))
            b->enabled_ = static_cast<const Behaviour&>(source).enabled();
        state.map.Add(&source, component);
        state.copies.push_back(component);
        copy->AttachDormant(std::unique_ptr<Component>(component));
    }
    for (const auto& child : original.children()) copy->AddChild(CopyTree(*child, state));
    return copy;
}

std::unique_ptr<SceneObject> ObjectCloner::Clone(const SceneObject& original) {
    CloneState state;
    auto copy = CopyTree(original, state);
    for (Component* component : state.copies)
        for (const FieldInfo* field : component->GetType().AllFields())
            if (field->HoldsReferences()) field->Remap(*component, state.map);
    return copy;
}

SceneObject* ObjectCloner::Place(std::unique_ptr<SceneObject> copy, Transform* parent,
                                 const glm::vec3* position, const glm::quat* rotation) {
    SceneObject* raw = copy.get();
    const ObjectHandle handle = raw->Handle();
    Scene& scene = parent && parent->GetSceneObject().scene()
                       ? *parent->GetSceneObject().scene()
                       : Application::Current().Scenes().GetActiveScene();
    // Placed dormant first, so the pose is final before anything wakes.
    if (parent)
        parent->GetSceneObject().AddChild(std::move(copy));
    else
        scene.InsertRoot(std::move(copy));
    if (rotation) raw->GetTransform().SetRotation(*rotation);
    if (position) raw->GetTransform().SetPosition(*position);
    const bool parentActive = !parent || parent->GetSceneObject().activeInHierarchy();
    if (scene.IsLive() && parentActive && raw->activeSelf()) Application::Current().Calls().Activate(*raw);
    return static_cast<SceneObject*>(ObjectTable::Resolve(handle));
}

}  // namespace engine
