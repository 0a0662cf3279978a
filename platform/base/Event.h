#pragma once
// A multicast event: handlers are called in the order they were added.
// Used for class-level notifications (scene loaded, level state changes).

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Add(Handler handler) {
        Token token = ++lastToken_;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }
    void Remove(Token token) {
        handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                       [&](const Entry& e) { return e.token == token; }),
                        handlers_.end());
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }

    /// Calls every handler present when the call starts; handlers may add or remove others.
    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = handlers_;
        for (const Entry& entry : snapshot) {
            if (IsStillPresent(entry.token)) entry.handler(args...);
        }
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    bool IsStillPresent(Token token) const {
        return std::any_of(handlers_.begin(), handlers_.end(),
                           [&](const Entry& e) { return e.token == token; });
    }
    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
};

}  // namespace engine
