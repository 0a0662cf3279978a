#pragma once
// On the HUD's editor button: a press held longer than `seconds` of game time raises
// `onPressedOverSeconds` once.

#include "framework/events/GameEvent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace Game::Scripts::UI::Editors {

class EditorButton : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
    RS_OBJECT(EditorButton, engine::Behaviour)
public:
    float seconds = 1.0f;
    engine::Ref<ZarvoGame::EventBroadcastSystem::Events::GameEvent> onPressedOverSeconds;
    bool isPressing_ = false;
    float currentTime_ = 0.0f;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void Update() override;
};

}  // namespace Game::Scripts::UI::Editors
