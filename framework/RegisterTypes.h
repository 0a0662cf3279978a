#pragma once
// Registration of the types the framework (ringshot_framework) defines, called at start-up with every other
// library's (see app/RegisterTypes.h).

namespace ringshot::framework {

/// Registers every type the framework defines; calling it again does nothing.
void RegisterTypes();

}  // namespace ringshot::framework
