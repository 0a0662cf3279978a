/*
 * Ties the generic listener to float: while enabled it sits in a FloatEvent's listener list, and
 * each raised float is passed to the bound float responses.
 */
#pragma once

#include "framework/events/BaseEventListener.h"
#include "framework/events/BoundEvents.h"
#include "framework/events/FloatEvent.h"

namespace ZarvoGame::EventBroadcastSystem::Listeners {

using FloatEventListenerBase = BaseEventListener<float, Events::FloatEvent, BoundEvents::BoundFloatEvent>;

/// Listens to a FloatEvent channel.
class FloatEventListener : public FloatEventListenerBase {
    RS_OBJECT(FloatEventListener, FloatEventListenerBase)
};

}  // namespace ZarvoGame::EventBroadcastSystem::Listeners
