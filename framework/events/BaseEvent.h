#pragma once
// An event channel: a shared data asset that delivers each raise to its registered listeners,
// synchronously, the most recently registered first.

#include "framework/events/IGameEventListener.h"
#include "platform/core/DataAsset.h"

#include <algorithm>
#include <vector>

namespace ZarvoGame::EventBroadcastSystem::Events {

template <typename T>
class BaseEvent : public engine::DataAsset {
public:
    using Listener = Listeners::IGameEventListener<T>;

    /// Calls every listener registered when the raise starts, newest first. A response may
    /// unregister its own listener; one registered during the raise hears the next raise.
    void Raise(T item) {
        const int n = static_cast<int>(_eventListeners.size());
        for (int i = n - 1; i >= 0; --i) {
            if (i >= static_cast<int>(_eventListeners.size())) continue;  // others removed mid-raise
            _eventListeners[static_cast<std::size_t>(i)]->OnEventRaised(item);
        }
    }
    void RegisterListener(Listener* listener) {
        if (std::find(_eventListeners.begin(), _eventListeners.end(), listener) == _eventListeners.end())
            _eventListeners.push_back(listener);
    }
    void UnregisterListener(Listener* listener) {
        auto it = std::find(_eventListeners.begin(), _eventListeners.end(), listener);
        if (it != _eventListeners.end()) _eventListeners.erase(it);
    }
    std::size_t ListenerCount() const { return _eventListeners.size(); }

protected:
    // References only: listeners leave the list in their disable step, before they are destroyed.
    std::vector<Listener*> _eventListeners;
};

}  // namespace ZarvoGame::EventBroadcastSystem::Events
