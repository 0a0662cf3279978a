#pragma once
// Registration of the types the game's shooter/ folder defines, called at start-up with every other
// library's (see app/RegisterTypes.h).

namespace ringshot::shooter {

/// Registers every type the shooter/ folder defines; calling it again does nothing.
void RegisterTypes();

}  // namespace ringshot::shooter
