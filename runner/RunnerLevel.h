#pragma once
// The one question every runner component asks of the level flow: is the current level being
// played (started and not yet finished)?

#include "level/Level.h"

namespace Game::Scripts::Play {

struct RunnerLevel {
    /// The current level, or null before the first load.
    static LevelManagement::Level* Current();
    /// The current level is Started and not finished.
    static bool IsRunning();
};

}  // namespace Game::Scripts::Play
