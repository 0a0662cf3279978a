#pragma once
// Base of every one-instance manager: T::Instance() finds the manager in the loaded scenes or
// creates it; a duplicate removes itself when created; dontDestroy keeps it across scene loads.

#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace ZarvoGame::Utilities {

template <typename T>
class Singleton : public engine::Behaviour {
public:
    /// When set, the registered instance's scene object survives scene changes.
    bool dontDestroy = true;

    /// The registered instance, found or created first when needed.
    static T* Instance() {
        if (T* live = instance_.Get()) return live;
        if (T* found = engine::SceneObject::FindObjectOfType<T>()) {
            instance_ = found;
            return found;
        }
        // Callers rely on getting one, but a scene should hold the managers it uses: say so, once
        // per type.
        static thread_local bool reported = false;
        if (!reported) {
            reported = true;
            engine::Log::Warning("No {} in the scene; creating one", T::StaticType().shortName());
        }
        engine::SceneObject* object = engine::SceneObject::Create(T::StaticType().shortName());
        object->AddComponent<T>();  // its creation step registers it
        return instance_.Get();
    }

    /// The registered instance without a search or a creation: null until its creation step ran.
    static T* Registered() { return instance_.Get(); }

    void Awake() override { RegisterInstance(); }
    /// Managers set themselves up before the components that use them.
    int ExecutionOrder() const override { return -100; }

protected:
    /// The creation step: registers this component, or removes its scene object at once when
    /// another live instance is registered. Subclasses with their own Awake call it.
    void RegisterInstance() {
        T* registered = instance_.Get();
        if (!registered || registered == static_cast<T*>(this)) {
            instance_ = static_cast<T*>(this);
            if (dontDestroy) engine::SceneObject::DontDestroyOnLoad(&GetSceneObject());
            return;
        }
        engine::Object::DestroyImmediate(&GetSceneObject());
    }

    template <typename C>
    static void RegisterSingletonFields(engine::TypeBuilder<C>& type) {
        type.Field("dontDestroy", &Singleton::dontDestroy);
    }

private:
    static inline thread_local engine::Ref<T> instance_;
};

}  // namespace ZarvoGame::Utilities
