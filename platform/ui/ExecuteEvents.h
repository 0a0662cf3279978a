#pragma once
// Finds the components of an object that implement a handler interface and calls them.
// Only components that are awake and enabled on an active object hear events.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace engine {

class ExecuteEvents {
public:
    /// Whether `object` holds a live handler of H.
    template <typename H>
    static bool CanHandle(const SceneObject& object) {
        for (const auto& component : object.components())
            if (Listens<H>(*component)) return true;
        return false;
    }

    /// `start` or its nearest ancestor that holds a live handler of H; null when none does.
    template <typename H>
    static SceneObject* GetEventHandler(SceneObject* start) {
        for (SceneObject* o = start; o; o = o->parentObject())
            if (CanHandle<H>(*o)) return o;
        return nullptr;
    }

    /// Calls `call(H&)` on every live handler of H on `target`, in component order.
    /// Handlers may add, remove or destroy components while this runs.
    template <typename H, typename F>
    static bool Execute(SceneObject* target, F&& call) {
        if (!target) return false;
        std::vector<Ref<Component>> snapshot;
        for (const auto& component : target->components())
            if (dynamic_cast<H*>(component.get())) snapshot.emplace_back(component.get());
        bool any = false;
        for (const Ref<Component>& ref : snapshot) {
            Component* component = ref.Get();
            if (!component || !Listens<H>(*component)) continue;
            any = true;
            call(*dynamic_cast<H*>(component));
        }
        return any;
    }

    /// Executes on GetEventHandler<H>(start); returns that object, or null.
    template <typename H, typename F>
    static SceneObject* ExecuteHierarchy(SceneObject* start, F&& call) {
        SceneObject* handler = GetEventHandler<H>(start);
        if (handler) Execute<H>(handler, call);
        return handler;
    }

private:
    template <typename H>
    static bool Listens(const Component& component) {
        if (!dynamic_cast<const H*>(&component)) return false;
        if (!component.ReceivedEnable()) return false;
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component)) return behaviour->enabled();
        return true;
    }
};

}  // namespace engine
