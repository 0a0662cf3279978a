#pragma once
// Registration of the types the game's level/ folder defines, called at start-up with every other
// library's (see app/RegisterTypes.h).

namespace ringshot::level {

/// Registers every type the level/ folder defines; calling it again does nothing.
void RegisterTypes();

}  // namespace ringshot::level
