/*
 * Detects the first touch of a level outside the UI and raises onFirstTouch once for it.
 * didFirstTouch is the latch: Update sets it, and OnLevelLoad or LevelManager's LoadLevel clears
 * it for the next level.
 */
#include "menus/InputManager.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventDispatcher.h"
#include "utilities/UniversalInput.h"

namespace ZarvoGame::Managers {

using ZarvoGame::Utilities::UniversalInput;

RS_DEFINE(InputManager, "ZarvoGame.Managers") {
    RegisterSingletonFields(type);
    type.Field("onFirstTouch", &InputManager::onFirstTouch)
        .Field("joystick", &InputManager::joystick)
        .Field("didFirstTouch", &InputManager::didFirstTouch)
        .Method("OnLevelLoad", &InputManager::OnLevelLoad)
        .Method("SetJoystickActive", &InputManager::SetJoystickActive);
}

void InputManager::Awake() {
    RegisterInstance();
    // A joystick set in the content is kept; the search by name is only a fallback.
    if (!joystick) joystick = engine::Joystick::Find("Movement");
}

void InputManager::Update() {
    if (didFirstTouch || UniversalInput::touchCount() == 0) return;
    const engine::Touch touch = UniversalInput::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Began) return;
    if (engine::UiEventDispatcher* dispatcher = engine::UiEventDispatcher::current()) {
        engine::SceneObject* selected = dispatcher->currentSelectedGameObject();
        // Returns without setting the latch, so a later touch off the UI can still be the first
        // one.
        if (selected && selected->GetComponent<engine::RectTransform>()) return;  // a touch on the UI
    }
    // Set before the event is raised, so listeners already see the touch as done.
    didFirstTouch = true;
    if (auto* channel = onFirstTouch.Get()) channel->Raise();
}

void InputManager::OnLevelLoad() {
    didFirstTouch = false;
}

void InputManager::SetJoystickActive(bool state) {
    engine::Joystick* stick = joystick.Get();
    if (!stick) return;
    if (state)
        stick->SetEnabled(true);
    else if (stick->isActiveAndEnabled())
        stick->SetEnabled(false);
}

}  // namespace ZarvoGame::Managers
