/*
 * Exposes the obstacle list as a field and rebuilds it on Start from a search for Obstacle
 * objects, clearing it first so that earlier entries are not kept beside the new ones.
 */
#include "runner/ObstacleManager.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace Game::Scripts::Play::Obstacles {

RS_DEFINE(ObstacleManager, "Game.Scripts.Play.Obstacles") {
    RegisterSingletonFields(type);
    type.Field("obstacles", &ObstacleManager::obstacles);
}

void ObstacleManager::Start() {
    obstacles.clear();
    for (Obstacle* obstacle : engine::SceneObject::FindObjectsOfType<Obstacle>())
        obstacles.emplace_back(obstacle);
}

}  // namespace Game::Scripts::Play::Obstacles
