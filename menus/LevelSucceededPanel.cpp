/*
 * Hands the next-button tap to the listener, with this panel as the argument, and leaves what
 * follows to it; with no listener set, the tap does nothing.
 */
#include "menus/LevelSucceededPanel.h"

#include "platform/core/TypeBuilder.h"

namespace Game::Scripts::UI {

RS_DEFINE(LevelSucceededPanel, "Game.Scripts.UI") {
    type.Field("levelText", &LevelSucceededPanel::levelText)
        .Method("NextButtonTapped", &LevelSucceededPanel::NextButtonTapped)
        .Method("UpdateLevelText", &LevelSucceededPanel::UpdateLevelText);
}

void LevelSucceededPanel::NextButtonTapped() {
    if (ILevelSucceededPanel* l = listener.Get()) l->LevelSucceededPanelNextButtonTapped(*this);
}

}  // namespace Game::Scripts::UI
