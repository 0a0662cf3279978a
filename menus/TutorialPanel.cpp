/*
 * Defines the runtime type of TutorialPanel, listing no fields of its own.
 */
#include "menus/TutorialPanel.h"

#include "platform/core/TypeBuilder.h"

namespace Game::Scripts::UI {

RS_DEFINE(TutorialPanel, "Game.Scripts.UI") {}

}  // namespace Game::Scripts::UI
