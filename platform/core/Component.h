#pragma once
// A component is attached to one scene object and called by the engine at fixed moments.

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <string>

namespace engine {

class Behaviour;
class SceneObject;
class Transform;

class Component : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& GetType() const override;

    SceneObject& GetSceneObject() const { return *owner_; }
    Transform& GetTransform() const;
    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    /// Plain components are always enabled; behaviours have a switch.
    virtual bool EnabledSelf() const { return true; }
    /// True between the enable and disable steps.
    bool ReceivedEnable() const { return enableDelivered_; }
    bool Awakened() const { return awakened_; }
    /// The behaviour this is, without a type check (the engine asks at every enable and
    /// disable); null for a plain component.
    Behaviour* AsBehaviour();

    // Call moments. Awake and OnDestroy run once; OnEnable/OnDisable on every switch.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    void DestroyNow() override;
    /// Set by the behaviour's constructor.
    void MarkBehaviour() { behaviour_ = true; }

private:
    friend class SceneObject;
    friend class Lifecycle;
    SceneObject* owner_ = nullptr;
    bool behaviour_ = false;
    bool awakened_ = false;
    bool enableDelivered_ = false;
};

}  // namespace engine
