/*
 * Lets callers raise a payload-free channel without building a Void themselves.
 */
#pragma once

#include "framework/events/BaseEvent.h"
#include "framework/events/Void.h"
#include "platform/core/TypeRegistry.h"

namespace ZarvoGame::EventBroadcastSystem::Events {

/// A channel without payload.
class GameEvent : public BaseEvent<Types::Void> {
    RS_OBJECT(GameEvent, BaseEvent<Types::Void>)
public:
    using BaseEvent<Types::Void>::Raise;
    // Declaring this would hide the inherited Raise(Void) but for the using-declaration above; the
    // qualified call runs the base delivery loop.
    void Raise() { BaseEvent<Types::Void>::Raise(Types::Void{}); }
};

}  // namespace ZarvoGame::EventBroadcastSystem::Events
