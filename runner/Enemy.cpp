/*
 * Registers the enemy's event channels as one nested field.
 */
#include "runner/Enemy.h"

#include "platform/core/TypeBuilder.h"

namespace Game::Scripts::Play {

RS_DEFINE(Enemy, "Game.Scripts.Play") {
    type.Field("enemyEvents", &Enemy::enemyEvents);
}

}  // namespace Game::Scripts::Play
