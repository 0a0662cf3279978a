/*
 * Shows the main log console's window whenever this behaviour is enabled; it keeps no state.
 */
#include "editor/DebugWindow.h"

#include "platform/base/LogConsole.h"
#include "platform/core/TypeBuilder.h"

namespace Game::Scripts::UI::Editors {

RS_DEFINE(DebugWindow, "Game.Scripts.UI.Editors") {}

void DebugWindow::OnEnable() {
    engine::LogConsole::Main().Show();
}

}  // namespace Game::Scripts::UI::Editors
