#include "platform/input/KeyPresser.h"

#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/InputSystem.h"

namespace engine {

RS_DEFINE(KeyPresser, "engine") {
    type.Field("key", &KeyPresser::key).Method("Press", &KeyPresser::Press);
}

void KeyPresser::Press() {
    InputSystem* input = nullptr;
    if (key != KeyCode::None && Application::HasCurrent())
        for (EngineSystem* system : Application::Current().Systems())
            if ((input = dynamic_cast<InputSystem*>(system))) break;
    if (!input) {
        Log::Warning("KeyPresser \"{}\": {}", GetSceneObject().Name(),
                     key == KeyCode::None ? "no key to press" : "there is no input to press it on");
        return;
    }
    // The input system changes a key once per frame, so the up lands a frame after the down.
    input->Source().Push(RawInputEvent::KeyDown(key));
    input->Source().Push(RawInputEvent::KeyUp(key));
}

}  // namespace engine
