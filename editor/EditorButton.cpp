#include "editor/EditorButton.h"

#include "platform/content/TypeBuilder.h"
#include "platform/time/Time.h"

namespace Game::Scripts::UI::Editors {

RS_DEFINE(EditorButton, "Game.Scripts.UI.Editors") {
    type.Field("seconds", &EditorButton::seconds)
        .Field("onPressedOverSeconds", &EditorButton::onPressedOverSeconds)
        .Field("_isPressing", &EditorButton::_isPressing)
        .Field("_currentTime", &EditorButton::_currentTime);
}

void EditorButton::OnPointerDown(engine::PointerEventData&) {
    _currentTime = 0.0f;
    _isPressing = true;
}

void EditorButton::OnPointerUp(engine::PointerEventData&) { _isPressing = false; }

void EditorButton::Update() {
    if (!_isPressing) return;
    _currentTime += engine::Time::deltaTime();
    if (_currentTime > seconds) {
        _isPressing = false;  // once per press, even while the finger stays down
        if (auto* channel = onPressedOverSeconds.Get()) channel->Raise();
    }
}

}  // namespace Game::Scripts::UI::Editors
