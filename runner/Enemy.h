#pragma once
// Carries an enemy's event channels.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "runner/EnemyEvents.h"

namespace Game::Scripts::Play {

class Enemy : public engine::Behaviour {
    RS_OBJECT(Enemy, engine::Behaviour)
public:
    EnemyEvents enemyEvents;
};

}  // namespace Game::Scripts::Play
