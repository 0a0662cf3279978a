#pragma once

#include "framework/events/BaseEvent.h"
#include "platform/core/TypeRegistry.h"

namespace ZarvoGame::EventBroadcastSystem::Events {

/// A channel carrying an integer.
class IntEvent : public BaseEvent<int> {
    RS_OBJECT(IntEvent, BaseEvent<int>)
};

}  // namespace ZarvoGame::EventBroadcastSystem::Events
