/*
 * Passes the level manager's displayed level number to the game panel, reached through the menu
 * manager, as both a label and a plain number.
 */
#include "screen/UIController.h"

#include "level/LevelManager.h"
#include "platform/core/TypeBuilder.h"
#include "screen/MenuManager.h"

namespace Game::Scripts::UI {

RS_DEFINE(UIController, "Game.Scripts.UI") {
    type.Method("OnLevelLoad", &UIController::OnLevelLoad)
        .Method("UpdateLevelIndex", &UIController::UpdateLevelIndex);
}

void UIController::OnLevelLoad() {
    UpdateLevelIndex(Game::Scripts::LevelManagement::LevelManager::Instance()->DisplayingLevelIdx());
}

void UIController::UpdateLevelIndex(int displayingLevelIndex) {
    // Index 3 gives the label "LEVEL 3"; without a game panel nothing is written.
    if (GamePanel* panel = ZarvoGame::Managers::MenuManager::Instance()->GamePanel())
        panel->UpdateLevelIndex("LEVEL " + std::to_string(displayingLevelIndex), displayingLevelIndex);
}

}  // namespace Game::Scripts::UI
