/*
 * Gathers a level's event channels in one record, which Level holds as a single field. Describe
 * pairs each channel with its name, and the static Raise takes the channel to fire: Level uses it
 * for onLevelLoad when loaded and onLevelStart at the first touch.
 */
#pragma once
// The channels a level announces its moments on.

#include "framework/events/GameEvent.h"
#include "platform/core/FieldCodec.h"

namespace Game::Scripts::LevelManagement {

using ZarvoGame::EventBroadcastSystem::Events::GameEvent;

struct LevelEvents {
    engine::Ref<GameEvent> onLevelLoad;
    engine::Ref<GameEvent> onLevelUnload;  // available for wiring; never raised
    engine::Ref<GameEvent> onLevelStart;
    engine::Ref<GameEvent> onLevelSuccess;
    engine::Ref<GameEvent> onLevelBeforeSuccess;
    engine::Ref<GameEvent> onLevelFail;
    engine::Ref<GameEvent> onLevelBeforeFail;

    // A new channel needs an entry here as well as a member above.
    static void Describe(engine::RecordFields<LevelEvents>& r) {
        r.Field("onLevelLoad", &LevelEvents::onLevelLoad)
            .Field("onLevelUnload", &LevelEvents::onLevelUnload)
            .Field("onLevelStart", &LevelEvents::onLevelStart)
            .Field("onLevelSuccess", &LevelEvents::onLevelSuccess)
            .Field("onLevelBeforeSuccess", &LevelEvents::onLevelBeforeSuccess)
            .Field("onLevelFail", &LevelEvents::onLevelFail)
            .Field("onLevelBeforeFail", &LevelEvents::onLevelBeforeFail);
    }
    /// Raises a channel when it is set.
    static void Raise(const engine::Ref<GameEvent>& channel) {
        // An unset channel is skipped, so a level may leave some unwired.
        if (GameEvent* c = channel.Get()) c->Raise();
    }
};

}  // namespace Game::Scripts::LevelManagement
