#pragma once
// The typed bound response lists: the engine's bound response list for each payload type.

#include "framework/events/Void.h"
#include "platform/content/Callbacks.h"

namespace ZarvoGame::EventBroadcastSystem::BoundEvents {

using BoundVoidEvent = engine::Callbacks<Types::Void>;
using BoundIntEvent = engine::Callbacks<int>;
using BoundFloatEvent = engine::Callbacks<float>;

}  // namespace ZarvoGame::EventBroadcastSystem::BoundEvents
