#include "hud/LevelProgressBar.h"

#include "platform/core/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace Game::Scripts::UI {

RS_DEFINE(LevelProgressBar, "Game.Scripts.UI") {
    type.Field("currentLevelIndexText", &LevelProgressBar::currentLevelIndexText)
        .Field("nextLevelIndexText", &LevelProgressBar::nextLevelIndexText)
        .Field("slider", &LevelProgressBar::slider)
        .Method("UpdateLevelIndex", &LevelProgressBar::UpdateLevelIndex)
        .Method("UpdateProgressBar", &LevelProgressBar::UpdateProgressBar);
}

void LevelProgressBar::UpdateLevelIndex(int displayingLevelIndex) {
    if (engine::Text* t = currentLevelIndexText.Get()) t->SetText(std::to_string(displayingLevelIndex));
    if (engine::Text* t = nextLevelIndexText.Get()) t->SetText(std::to_string(displayingLevelIndex + 1));
}

void LevelProgressBar::UpdateProgressBar(float newProgress) {
    if (engine::Slider* s = slider.Get()) s->SetValue(std::clamp(newProgress, 0.06f, 0.94f));
}

void LevelProgressBar::EaseProgressTowards(float target, float deltaTime) {
    engine::Slider* s = slider.Get();
    if (!s) return;
    // About a third of a second to close most of the gap; the slider is where it starts, so a
    // level load that sets it back to the start is never undone.
    const float part = 1.0f - std::exp(-8.0f * std::max(deltaTime, 0.0f));
    const float from = s->value();
    const float to = std::clamp(target, 0.06f, 0.94f);
    UpdateProgressBar(std::abs(to - from) < 0.0005f ? to : from + (to - from) * part);
}

}  // namespace Game::Scripts::UI
