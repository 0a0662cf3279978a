#pragma once
// Tuning values shared by the game: the brick rings' turning and the runner kit's movement.

#include "framework/BaseSettings.h"
#include "platform/core/TypeRegistry.h"

#include <glm/glm.hpp>

namespace Game::Settings {

class GameSettings : public ZarvoGame::Settings::BaseSettings<GameSettings> {
    RS_OBJECT(GameSettings, ZarvoGame::Settings::BaseSettings<GameSettings>)
public:
    glm::vec2 playerTransformClamp{0.0f, 0.0f};
    float followerSpeed = 0.0f;
    float relativeFollowDelay = 0.0f;
    float relativeSwipeSensibility = 0.0f;
    float relativeSwipeDeadZone = 0.0f;
    float playerFollowDelay = 0.0f;
    float thirdPersonForwardSpeed = 5.0f;
    float thirdPersonMaxDegreeDelta = 720.0f;
    float layerTurnMaxSpeed = 2.0f;
    float layerTurnSpeed = 0.5f;
    float layerTurnMinSpeed = 0.1f;
    float layerTurnMultiplier = 1.2f;
};

}  // namespace Game::Settings
