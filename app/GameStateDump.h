#pragma once
// The game's fields of the --dump-state report: the level and the visible panels.

namespace ringshot {

void AddGameStateSections();

}  // namespace ringshot
