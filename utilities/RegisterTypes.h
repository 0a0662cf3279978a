#pragma once
// Registration of the types the utilities (ringshot_utilities) define, called at start-up with every other
// library's (see app/RegisterTypes.h).

namespace ringshot::utilities {

/// Registers every type the utilities define; calling it again does nothing.
void RegisterTypes();

}  // namespace ringshot::utilities
