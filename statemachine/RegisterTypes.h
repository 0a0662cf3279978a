#pragma once
// Registration of the types the state machine library (ringshot_statemachine) defines, called at
// start-up with every other library's (see app/RegisterTypes.h).

namespace ringshot::statemachine {

/// Registers every type the state machine library defines; calling it again does nothing.
void RegisterTypes();

}  // namespace ringshot::statemachine
