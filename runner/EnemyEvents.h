#pragma once
// An enemy's event channels, wired in content (the kit raises none of them).

#include "framework/events/GameEvent.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

namespace Game::Scripts::Play {

struct EnemyEvents {
    engine::Ref<ZarvoGame::EventBroadcastSystem::Events::GameEvent> onEnemyDead;
    engine::Ref<ZarvoGame::EventBroadcastSystem::Events::GameEvent> onEnemyAttack;
    engine::Ref<ZarvoGame::EventBroadcastSystem::Events::GameEvent> onEnemyTakeDamage;

    static void Describe(engine::RecordFields<EnemyEvents>& r) {
        r.Field("onEnemyDead", &EnemyEvents::onEnemyDead)
            .Field("onEnemyAttack", &EnemyEvents::onEnemyAttack)
            .Field("onEnemyTakeDamage", &EnemyEvents::onEnemyTakeDamage);
    }
};

}  // namespace Game::Scripts::Play
