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
        const int n = static_cast<int>(eventListeners_.size());
        for (int i = n - 1; i >= 0; --i) {
            if (i >= static_cast<int>(eventListeners_.size())) continue;  // others removed mid-raise
            eventListeners_[static_cast<std::size_t>(i)]->OnEventRaised(item);
        }
    }
    void RegisterListener(Listener* listener) {
        if (std::find(eventListeners_.begin(), eventListeners_.end(), listener) == eventListeners_.end())
            eventListeners_.push_back(listener);
    }
    void UnregisterListener(Listener* listener) {
        auto it = std::find(eventListeners_.begin(), eventListeners_.end(), listener);
        if (it != eventListeners_.end()) eventListeners_.erase(it);
    }
    std::size_t ListenerCount() const { return eventListeners_.size(); }

protected:
    // References only: listeners leave the list in their disable step, before they are destroyed.
    std::vector<Listener*> eventListeners_;
};

}  // namespace ZarvoGame::EventBroadcastSystem::Events
