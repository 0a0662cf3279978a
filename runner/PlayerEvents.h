#pragma once
// The runner character's event channels, wired in content (the kit raises none of them).

#include "framework/events/GameEvent.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

namespace Game::Scripts::Play {

struct PlayerEvents {
    engine::Ref<ZarvoGame::EventBroadcastSystem::Events::GameEvent> onPlayerDead;
    engine::Ref<ZarvoGame::EventBroadcastSystem::Events::GameEvent> onPlayerAttack;
    engine::Ref<ZarvoGame::EventBroadcastSystem::Events::GameEvent> onPlayerTakeDamage;

    static void Describe(engine::RecordFields<PlayerEvents>& r) {
        r.Field("onPlayerDead", &PlayerEvents::onPlayerDead)
            .Field("onPlayerAttack", &PlayerEvents::onPlayerAttack)
            .Field("onPlayerTakeDamage", &PlayerEvents::onPlayerTakeDamage);
    }
};

}  // namespace Game::Scripts::Play
