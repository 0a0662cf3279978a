#pragma once
// Registration of the types the engine core (ringshot_platform) defines, called at start-up with every other
// library's (see app/RegisterTypes.h).

namespace engine {

/// Registers every type the engine core defines; calling it again does nothing.
void RegisterTypes();

}  // namespace engine
