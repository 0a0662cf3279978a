/*
 * Pointer events only switch the timing on and off, while the per-frame update does the counting,
 * so a press released too early leaves nothing behind but a stale time that the next press clears.
 */
#include "editor/EditorButton.h"

#include "platform/core/TypeBuilder.h"
#include "platform/time/Time.h"

namespace Game::Scripts::UI::Editors {

RS_DEFINE(EditorButton, "Game.Scripts.UI.Editors") {
    type.Field("seconds", &EditorButton::seconds)
        .Field("onPressedOverSeconds", &EditorButton::onPressedOverSeconds)
        .Field("_isPressing", &EditorButton::isPressing_)
        .Field("_currentTime", &EditorButton::currentTime_);
}

void EditorButton::OnPointerDown(engine::PointerEventData&) {
    currentTime_ = 0.0f;
    isPressing_ = true;
}

void EditorButton::OnPointerUp(engine::PointerEventData&) {
    isPressing_ = false;
}

void EditorButton::Update() {
    if (!isPressing_) return;
    currentTime_ += engine::Time::deltaTime();
    // Strictly greater: with `seconds` at 1, a sum of exactly 1.0 waits for one more frame.
    if (currentTime_ > seconds) {
        isPressing_ = false;  // once per press, even while the finger stays down
        if (auto* channel = onPressedOverSeconds.Get()) channel->Raise();
    }
}

}  // namespace Game::Scripts::UI::Editors
