#pragma once
// An object placed in a scene: name, tag, layer, active flag, a Transform and ordered components.
// A scene object owns its components and its children; a Scene owns its root objects.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneObject final : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& GetType() const override;

    /// Creates an empty, active object in the active scene (or under `parent`).
    static SceneObject* Create(std::string name = "New Object", Transform* parent = nullptr);
    ~SceneObject() override;

    Transform& GetTransform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    /// Layer changes made on this thread so far: while it stands still, no object's layer moved.
    static std::uint64_t LayerChanges() { return layerChanges_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation cascades to children; awakes components on first activation.
    void SetActive(bool active);

    /// Adds a component; on a live active object Awake and OnEnable run before this returns.
    template <typename T>
    T* AddComponent() {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    Component* AddComponent(const TypeInfo& type);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) found.push_back(t);
        return found;
    }
    /// Depth-first, this object first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    /// This object first, then each ancestor.
    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    SceneObject* parentObject() const { return parent_; }

    /// Finds the first active object with the tag in the loaded scenes.
    static SceneObject* FindWithTag(const std::string& tag);
    static std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag);
    /// Finds an active object by name in the loaded scenes.
    static SceneObject* Find(const std::string& name);

    /// Marks the object (its root) to survive scene changes.
    static void DontDestroyOnLoad(SceneObject* object);

    /// Visits this object and all descendants, parents first.
    template <typename F>
    void VisitPreOrder(F&& visit) {
        visit(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->VisitPreOrder(visit);
    }

    /// Like VisitPreOrder, but stops as soon as `visit` returns false; returns false if stopped.
    template <typename F>
    bool VisitPreOrderUntil(F&& visit) {
        if (!visit(*this)) return false;
        for (std::size_t i = 0; i < children_.size(); ++i)
            if (!children_[i]->VisitPreOrderUntil(visit)) return false;
        return true;
    }

    /// Finds the first active component of type T in the loaded scenes.
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    void DestroyNow() override;

private:
    friend class Transform;
    friend class Scene;
    friend class Lifecycle;
    friend class ObjectCloner;
    friend class ContentLoader;
    friend class Component;
    friend class ObjectTemplate;

    SceneObject(std::string name, Scene* scene);
    /// Builds an object that is not yet live: no call moments until it is placed in a live scene.
    static std::unique_ptr<SceneObject> CreateDetached(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void AttachDormant(std::unique_ptr<Component> component);
    void RemoveComponent(Component* component);
    std::unique_ptr<SceneObject> DetachFromParent();
    void AddChild(std::unique_ptr<SceneObject> child, int index = -1);
    void SetSceneRecursive(Scene* scene);
    bool IsLive() const;
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) found.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(found, includeInactive);
    }

    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline thread_local std::uint64_t layerChanges_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the object goes live
    bool destroying_ = false;
};

template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace engine
