#pragma once
// Ref<T>: a weak handle to an engine object that reads empty once the target is destroyed.
// No raw pointer to an engine object is kept past the current call; fields hold Refs.

#include "platform/core/Object.h"

#include <type_traits>

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(HandleOf(object)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    /// The target, or nullptr once it is destroyed.
    T* Get() const { return static_cast<T*>(TargetAs(ObjectTable::Resolve(handle_))); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsSet() const { return !handle_.IsNull(); }
    void Reset() { handle_ = {}; }
    ObjectHandle Handle() const { return handle_; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    /// Builds a Ref from a handle known to name a T (used by the content loader).
    static Ref FromHandle(ObjectHandle handle) {
        Ref ref;
        ref.handle_ = handle;
        return ref;
    }

private:
    static ObjectHandle HandleOf(T* object) {
        if (!object) return {};
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(object)->Handle();
        } else {
            const Object* asObject = dynamic_cast<const Object*>(object);
            return asObject ? asObject->Handle() : ObjectHandle{};
        }
    }
    // Handles are only ever made from a T*, so a static cast back is exact.
    static T* TargetAs(Object* object) {
        if constexpr (std::is_polymorphic_v<T> && !std::is_base_of_v<Object, T>) {
            return dynamic_cast<T*>(object);  // interfaces that are not Objects
        } else {
            return static_cast<T*>(object);
        }
    }
    ObjectHandle handle_{};
};

}  // namespace engine
