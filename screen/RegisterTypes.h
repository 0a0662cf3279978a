#pragma once
// Registration of the types the game's screen/ folder defines, called at start-up with every other
// library's (see app/RegisterTypes.h).

namespace ringshot::screen {

/// Registers every type the screen/ folder defines; calling it again does nothing.
void RegisterTypes();

}  // namespace ringshot::screen
