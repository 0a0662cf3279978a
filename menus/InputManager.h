#pragma once
// Detects the first touch of each level on the play field (not on a user-interface control)
// and raises the first-touch channel; owns the movement joystick.

#include "framework/Singleton.h"
#include "framework/events/GameEvent.h"
#include "platform/scene/Joystick.h"

namespace ZarvoGame::Managers {

class InputManager : public ZarvoGame::Utilities::Singleton<InputManager> {
    RS_OBJECT(InputManager, ZarvoGame::Utilities::Singleton<InputManager>)
public:
    engine::Ref<ZarvoGame::EventBroadcastSystem::Events::GameEvent> onFirstTouch;
    engine::Ref<engine::Joystick> joystick;
    bool didFirstTouch = false;

    void Awake() override;
    void Update() override;
    /// Bound to the level-load channel.
    void OnLevelLoad();
    void SetJoystickActive(bool state);
};

}  // namespace ZarvoGame::Managers
