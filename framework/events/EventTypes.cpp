// Registration of the channel and listener types, so content can create and bind them.
#include "framework/events/FloatEvent.h"
#include "framework/events/FloatEventListener.h"
#include "framework/events/GameEvent.h"
#include "framework/events/GameEventListener.h"
#include "framework/events/IntEvent.h"
#include "framework/events/IntEventListener.h"
#include "platform/core/TypeBuilder.h"

namespace ZarvoGame::EventBroadcastSystem::Events {

RS_DEFINE(GameEvent, "ZarvoGame.EventBroadcastSystem.Events") {
    // GameEvent has two Raise overloads, one taking a Void and one taking nothing, so the cast is
    // needed to pick one; the entry registered here takes no argument.
    type.Method("Raise", static_cast<void (GameEvent::*)()>(&GameEvent::Raise));
}
RS_DEFINE(IntEvent, "ZarvoGame.EventBroadcastSystem.Events") {
    // IntEvent has only the inherited Raise, so its address is unambiguous without a cast.
    type.Method("Raise", &IntEvent::Raise);
}
RS_DEFINE(FloatEvent, "ZarvoGame.EventBroadcastSystem.Events") {
    type.Method("Raise", &FloatEvent::Raise);
}

}  // namespace ZarvoGame::EventBroadcastSystem::Events

namespace ZarvoGame::EventBroadcastSystem::Listeners {

RS_DEFINE(GameEventListener, "ZarvoGame.EventBroadcastSystem.Listeners") {
    // All three listeners register the same two field names and the same method through their
    // shared base, so a name changed there changes for each of them.
    RegisterListenerFields(type);
}
RS_DEFINE(IntEventListener, "ZarvoGame.EventBroadcastSystem.Listeners") {
    RegisterListenerFields(type);
}
RS_DEFINE(FloatEventListener, "ZarvoGame.EventBroadcastSystem.Listeners") {
    RegisterListenerFields(type);
}

}  // namespace ZarvoGame::EventBroadcastSystem::Listeners
