/*
 * Ties the generic listener to int: while enabled it sits in an IntEvent's listener list, and each
 * raised integer is passed to the bound integer responses.
 */
#pragma once

#include "framework/events/BaseEventListener.h"
#include "framework/events/BoundEvents.h"
#include "framework/events/IntEvent.h"

namespace ZarvoGame::EventBroadcastSystem::Listeners {

using IntEventListenerBase = BaseEventListener<int, Events::IntEvent, BoundEvents::BoundIntEvent>;

/// Listens to a IntEvent channel.
class IntEventListener : public IntEventListenerBase {
    RS_OBJECT(IntEventListener, IntEventListenerBase)
};

}  // namespace ZarvoGame::EventBroadcastSystem::Listeners
