#pragma once
// A component is attached to one scene object and called by the engine at fixed moments.

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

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
    /// The behaviour this is (the engine asks at every enable and disable), through the
    /// remembered class answers of ComponentAs; null for a plain component.
    Behaviour* AsBehaviour();

    /// Searches by type ask of every component whether its class is a T. A dynamic_cast each
    /// time is dear (a walk of the class's bases, far dearer in WebAssembly), so each concrete
    /// class met gets a small number, and each T remembers its answer per number.
    static constexpr std::uint32_t kClassSlots = 1024;
    /// This object's class's number; kClassSlots or more when the numbers ran out.
    std::uint32_t ClassSlot() const {
        if (classSlot_ == kUnnumbered) classSlot_ = SlotOfClass(typeid(*this));
        return classSlot_;
    }

    // Call moments. Awake and OnDestroy run once; OnEnable/OnDisable on every switch.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    void DestroyNow() override;

private:
    friend class SceneObject;
    friend class Lifecycle;
    static constexpr std::uint32_t kUnnumbered = ~std::uint32_t{0};
    static std::uint32_t SlotOfClass(const std::type_info& type);

    SceneObject* owner_ = nullptr;
    bool awakened_ = false;
    bool enableDelivered_ = false;
    mutable std::uint32_t classSlot_ = kUnnumbered;  // numbered at the first search that meets it
};

/// `component` as a T, or nullptr: what dynamic_cast<T*> gives, with the answer for the
/// component's class remembered. Answers never change (a class's bases are fixed), so threads
/// that race to fill one write the same value.
template <typename T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        enum : std::uint8_t { kUnknown, kIsA, kIsNot };
        static std::atomic<std::uint8_t> answers[Component::kClassSlots];
        const std::uint32_t slot = component->ClassSlot();
        if (slot >= Component::kClassSlots) return dynamic_cast<T*>(component);
        std::uint8_t answer = answers[slot].load(std::memory_order_relaxed);
        if (answer == kUnknown) {
            answer = dynamic_cast<T*>(component) ? kIsA : kIsNot;
            answers[slot].store(answer, std::memory_order_relaxed);
        }
        if (answer == kIsNot) return nullptr;
        // An interface beside Component sits where only the cast finds it.
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(component);
        else
            return dynamic_cast<T*>(component);
    }
}

}  // namespace engine
