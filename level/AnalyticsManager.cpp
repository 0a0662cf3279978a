/*
 * Turns three level moments into analytics calls. Each handler asks LevelManager for the displayed
 * level index when it runs, so nothing is cached here, and a LevelManager instance must exist by
 * then.
 */
#include "level/AnalyticsManager.h"

#include "level/LevelManager.h"
#include "platform/services/Analytics.h"

namespace ZarvoGame::Managers {

using Game::Scripts::LevelManagement::LevelManager;

RS_DEFINE(AnalyticsManager, "ZarvoGame.Managers") {
    RegisterSingletonFields(type);
    // Registered under their names alongside the fields of the singleton base.
    type.Method("OnLevelLoad", &AnalyticsManager::OnLevelLoad)
        .Method("OnLevelSuccess", &AnalyticsManager::OnLevelSuccess)
        .Method("OnLevelFail", &AnalyticsManager::OnLevelFail);
}

void AnalyticsManager::OnLevelLoad() {
    Vantrock::Analytics::LevelStarted(LevelManager::Instance()->DisplayingLevelIdx());
}
void AnalyticsManager::OnLevelSuccess() {
    Vantrock::Analytics::LevelCompleted(LevelManager::Instance()->DisplayingLevelIdx());
}
void AnalyticsManager::OnLevelFail() {
    Vantrock::Analytics::LevelFailed(LevelManager::Instance()->DisplayingLevelIdx());
}

}  // namespace ZarvoGame::Managers
