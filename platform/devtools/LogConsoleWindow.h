#pragma once
// Draws the in-game log console as a Dear ImGui window. Only ImGui calls: the caller owns the
// ImGui frame (see ImGuiLayer) and the GL context.

#include "platform/base/LogConsole.h"

namespace engine {

/// Title of the console window.
inline constexpr const char* kLogConsoleWindowTitle = "Log console";

/// Draws `console` when it is visible: level filters with counts, Clear, and the kept lines,
/// following the newest line while scrolled to the bottom. Closing the window hides the console.
void DrawLogConsoleWindow(LogConsole& console);

}  // namespace engine
