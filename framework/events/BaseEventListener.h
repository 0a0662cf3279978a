#pragma once
// A component that listens to one channel while it is enabled and passes each raise to its
// bound response list.

#include "framework/events/IGameEventListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace ZarvoGame::EventBroadcastSystem::Listeners {

template <typename T, typename E, typename UER>
class BaseEventListener : public engine::Behaviour, public IGameEventListener<T> {
public:
    engine::Ref<E> gameEvent;
    UER boundEventResponse;

    void OnEnable() override {
        if (E* channel = GameEvent()) channel->RegisterListener(this);
    }
    void OnDisable() override {
        if (E* channel = GameEvent()) channel->UnregisterListener(this);
    }
    void OnEventRaised(T item) override { boundEventResponse.Invoke(item); }

protected:
    template <typename C>
    static void RegisterListenerFields(engine::TypeBuilder<C>& type) {
        type.Field("gameEvent", &BaseEventListener::gameEvent)
            .Field("boundEventResponse", &BaseEventListener::boundEventResponse)
            .Method("OnEventRaised", &BaseEventListener::OnEventRaised);
    }

private:
    /// The channel, or null once it is destroyed.
    E* GameEvent() const { return gameEvent.Get(); }
};

}  // namespace ZarvoGame::EventBroadcastSystem::Listeners
