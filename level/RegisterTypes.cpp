/*
 * Registers the types named below by calling StaticType() on each, so their definitions are known
 * without an object of them being created first.
 */
#include "level/RegisterTypes.h"

#include "level/AnalyticsManager.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "level/LevelSettings.h"

namespace ringshot::level {

void RegisterTypes() {
    ZarvoGame::Managers::AnalyticsManager::StaticType();
    Game::Scripts::LevelManagement::Level::StaticType();
    Game::Scripts::LevelManagement::LevelManager::StaticType();
    Game::Scripts::LevelManagement::LevelSettings::StaticType();
}

}  // namespace ringshot::level
