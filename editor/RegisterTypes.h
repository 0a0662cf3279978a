#pragma once
// Registration of the types the game's editor/ folder defines, called at start-up with every other
// library's (see app/RegisterTypes.h).

namespace ringshot::editor {

/// Registers every type the editor/ folder defines; calling it again does nothing.
void RegisterTypes();

}  // namespace ringshot::editor
