#pragma once
// Registration of the types the game's hud/ folder defines, called at start-up with every other
// library's (see app/RegisterTypes.h).

namespace ringshot::hud {

/// Registers every type the hud/ folder defines; calling it again does nothing.
void RegisterTypes();

}  // namespace ringshot::hud
