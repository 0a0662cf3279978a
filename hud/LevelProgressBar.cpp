/*
 * Pushes the caller's level number and progress into the scene's widgets. Each widget reference is
 * looked up on every call, and an unset one is skipped without affecting the others.
 */
#include "hud/LevelProgressBar.h"

#include "platform/core/TypeBuilder.h"

#include <algorithm>

namespace Game::Scripts::UI {

RS_DEFINE(LevelProgressBar, "Game.Scripts.UI") {
    type.Field("currentLevelIndexText", &LevelProgressBar::currentLevelIndexText)
        .Field("nextLevelIndexText", &LevelProgressBar::nextLevelIndexText)
        .Field("slider", &LevelProgressBar::slider)
        .Method("UpdateLevelIndex", &LevelProgressBar::UpdateLevelIndex)
        .Method("UpdateProgressBar", &LevelProgressBar::UpdateProgressBar);
}

// Level 4 shows "4" and "5"; the number is printed as given, with no shift from a zero-based
// index.
void LevelProgressBar::UpdateLevelIndex(int displayingLevelIndex) {
    if (engine::Text* t = currentLevelIndexText.Get()) t->SetText(std::to_string(displayingLevelIndex));
    if (engine::Text* t = nextLevelIndexText.Get()) t->SetText(std::to_string(displayingLevelIndex + 1));
}

void LevelProgressBar::UpdateProgressBar(float newProgress) {
    if (engine::Slider* s = slider.Get()) s->SetValue(std::clamp(newProgress, 0.06f, 0.94f));
}

}  // namespace Game::Scripts::UI
