#pragma once
// Forwards the level's load, success and failure to the publisher's analytics with the level
// number shown to the player.

#include "framework/Singleton.h"

namespace ZarvoGame::Managers {

class AnalyticsManager : public ZarvoGame::Utilities::Singleton<AnalyticsManager> {
    RS_OBJECT(AnalyticsManager, ZarvoGame::Utilities::Singleton<AnalyticsManager>)
public:
    void OnLevelLoad();
    void OnLevelSuccess();
    void OnLevelFail();
};

}  // namespace ZarvoGame::Managers
