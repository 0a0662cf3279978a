#pragma once
// Registration of the types the game's ringsave/ folder defines, called at start-up with every other
// library's (see app/RegisterTypes.h).

namespace ringshot::ringsave {

/// Registers every type the ringsave/ folder defines; calling it again does nothing.
void RegisterTypes();

}  // namespace ringshot::ringsave
