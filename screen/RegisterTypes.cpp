/*
 * Asks each of the folder's two classes for its static type, which registers it.
 */
#include "screen/RegisterTypes.h"

#include "screen/MenuManager.h"
#include "screen/UIController.h"

namespace ringshot::screen {

void RegisterTypes() {
    ZarvoGame::Managers::MenuManager::StaticType();
    Game::Scripts::UI::UIController::StaticType();
}

}  // namespace ringshot::screen
