#pragma once

namespace ZarvoGame::EventBroadcastSystem::Listeners {

/// Receives the raises of a channel it is registered on.
template <typename T>
class IGameEventListener {
public:
    virtual ~IGameEventListener() = default;
    virtual void OnEventRaised(T item) = 0;
};

}  // namespace ZarvoGame::EventBroadcastSystem::Listeners
