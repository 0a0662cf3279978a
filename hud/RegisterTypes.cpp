/*
 * Requests each HUD class's static type, which gets the class registered at start-up.
 */
#include "hud/RegisterTypes.h"

#include "hud/GamePanel.h"
#include "hud/LevelProgressBar.h"

namespace ringshot::hud {

void RegisterTypes() {
    Game::Scripts::UI::GamePanel::StaticType();
    Game::Scripts::UI::LevelProgressBar::StaticType();
}

}  // namespace ringshot::hud
