#pragma once
// Registration of the types the game's idle/ folder defines, called at start-up with every other
// library's (see app/RegisterTypes.h).

namespace ringshot::idle {

/// Registers every type the idle/ folder defines; calling it again does nothing.
void RegisterTypes();

}  // namespace ringshot::idle
