/*
 * Passes the try-again tap to the panel's listener and writes the caption it is given into the
 * level text. Either reference may be unset, and the call that needs it then does nothing.
 */
#include "menus/LevelFailedPanel.h"

#include "platform/core/TypeBuilder.h"

namespace Game::Scripts::UI {

RS_DEFINE(LevelFailedPanel, "Game.Scripts.UI") {
    type.Field("levelText", &LevelFailedPanel::levelText)
        .Method("TryAgainButtonTapped", &LevelFailedPanel::TryAgainButtonTapped)
        .Method("UpdateLevelText", &LevelFailedPanel::UpdateLevelText);
}

void LevelFailedPanel::TryAgainButtonTapped() {
    if (ILevelFailedPanel* l = listener.Get()) l->LevelFailedPanelTryAgainButtonTapped(*this);
}

void LevelFailedPanel::UpdateLevelText(const std::string& levelText_) {
    if (engine::Text* t = levelText.Get()) t->SetText(levelText_);
}

}  // namespace Game::Scripts::UI
