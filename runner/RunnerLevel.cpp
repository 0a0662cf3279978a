/*
 * Looks the level up through the LevelManager on each call and keeps no copy; having no level
 * counts as not running.
 */
#include "runner/RunnerLevel.h"

#include "level/LevelManager.h"

namespace Game::Scripts::Play {

LevelManagement::Level* RunnerLevel::Current() {
    return LevelManagement::LevelManager::Instance()->CurrentLevel();
}

bool RunnerLevel::IsRunning() {
    const LevelManagement::Level* level = Current();
    return level && !level->IsFinished() && level->state == LevelManagement::Level::State::Started;
}

}  // namespace Game::Scripts::Play
