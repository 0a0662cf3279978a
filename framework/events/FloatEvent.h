#pragma once

#include "framework/events/BaseEvent.h"
#include "platform/core/TypeRegistry.h"

namespace ZarvoGame::EventBroadcastSystem::Events {

/// A channel carrying a float.
class FloatEvent : public BaseEvent<float> {
    RS_OBJECT(FloatEvent, BaseEvent<float>)
};

}  // namespace ZarvoGame::EventBroadcastSystem::Events
