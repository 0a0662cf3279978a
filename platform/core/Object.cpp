/*
 * Gives each object its id and handle, and starts its destruction. The handle is taken in the
 * constructor and released in the destructor, after which it resolves to null.
 */
#include "platform/core/Object.h"

#include "platform/core/Application.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"

namespace engine {
namespace {
thread_local int nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++) {
    handle_ = ObjectTable::Allocate(this);
}

Object::~Object() {
    ObjectTable::Release(handle_);
}

const TypeInfo& Object::StaticType() {
    static const TypeInfo& info = TypeRegistry::DeclareRoot("engine.Object", "Object", nullptr);
    return info;
}

const TypeInfo& Object::GetType() const {
    return StaticType();
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    object->destroyRequested_ = true;
    // Without an application there is no queue to wait in, so the object goes at once.
    if (!Application::HasCurrent()) {
        object->DestroyNow();
        return;
    }
    // A negative delay counts as none.
    Application::Current().Calls().QueueDestroy(*object, Time::timeAsDouble() + std::max(0.0f, delaySeconds));
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    object->destroyRequested_ = true;
    object->DestroyNow();
}

}  // namespace engine
