/*
 * Ties the generic listener to the payload-free channel: while enabled it sits in a GameEvent's
 * listener list, and each raise invokes the bound responses with a Void.
 */
#pragma once

#include "framework/events/BaseEventListener.h"
#include "framework/events/BoundEvents.h"
#include "framework/events/GameEvent.h"

namespace ZarvoGame::EventBroadcastSystem::Listeners {

using GameEventListenerBase = BaseEventListener<Types::Void, Events::GameEvent, BoundEvents::BoundVoidEvent>;

/// Listens to a GameEvent channel.
class GameEventListener : public GameEventListenerBase {
    RS_OBJECT(GameEventListener, GameEventListenerBase)
};

}  // namespace ZarvoGame::EventBroadcastSystem::Listeners
