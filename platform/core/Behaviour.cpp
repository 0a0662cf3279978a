/*
 * Switches a behaviour on and off and hands its routines to the current Application. The base
 * per-frame calls each clear their own bit in overridden_, so the first call that lands in one
 * shows that nothing overrides it.
 */
#include "platform/core/Behaviour.h"

#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

const TypeInfo& Behaviour::StaticType() {
    static const TypeInfo& info =
        TypeRegistry::DeclareRoot("engine.Behaviour", "Behaviour", &Component::StaticType());
    return info;
}
const TypeInfo& Behaviour::GetType() const {
    return StaticType();
}

// The base versions mark the call as not overridden, so the behaviour leaves that update list.
void Behaviour::Update() {
    // Starting from 7 (all three bits), this leaves 6. An override that calls this base version
    // clears the bit as well.
    overridden_ &= static_cast<std::uint8_t>(~kUpdate);
}
void Behaviour::FixedUpdate() {
    overridden_ &= static_cast<std::uint8_t>(~kFixedUpdate);
}
void Behaviour::LateUpdate() {
    overridden_ &= static_cast<std::uint8_t>(~kLateUpdate);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the calls, so a nested SetEnabled with the same value returns early.
    enabled_ = enabled;
    if (!Application::HasCurrent()) return;
    if (enabled)
        Application::Current().Calls().EnableComponent(*this);
    else
        Application::Current().Calls().DisableComponent(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && GetSceneObject().activeInHierarchy();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    // Only the object's active state counts here: a disabled behaviour on an active object can
    // still start a routine.
    if (!GetSceneObject().activeInHierarchy()) {
        Log::Warning("Routine couldn't be started because the scene object '{}' is inactive!",
                     GetSceneObject().Name());
        return {};
    }
    return Application::Current().Routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
    if (Application::HasCurrent()) Application::Current().Routines().Stop(id);
}

void Behaviour::StopAllRoutines() {
    if (Application::HasCurrent()) Application::Current().Routines().StopAll(this);
}

}  // namespace engine
