#pragma once
// Registration of the types the game's runner/ folder defines, called at start-up with every other
// library's (see app/RegisterTypes.h).

namespace ringshot::runner {

/// Registers every type the runner/ folder defines; calling it again does nothing.
void RegisterTypes();

}  // namespace ringshot::runner
