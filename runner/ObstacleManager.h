#pragma once
// Keeps the list of every active obstacle of the loaded scenes, taken before its first frame.

#include "framework/Singleton.h"
#include "platform/core/Ref.h"
#include "runner/Obstacle.h"

#include <vector>

namespace Game::Scripts::Play::Obstacles {

class ObstacleManager : public ZarvoGame::Utilities::Singleton<ObstacleManager> {
    RS_OBJECT(ObstacleManager, ZarvoGame::Utilities::Singleton<ObstacleManager>)
public:
    std::vector<engine::Ref<Obstacle>> obstacles;

    void Start() override;
};

}  // namespace Game::Scripts::Play::Obstacles
