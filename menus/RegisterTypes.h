#pragma once
// Registration of the types the game's menus/ folder defines, called at start-up with every other
// library's (see app/RegisterTypes.h).

namespace ringshot::menus {

/// Registers every type the menus/ folder defines; calling it again does nothing.
void RegisterTypes();

}  // namespace ringshot::menus
