#pragma once
// The in-game log console's model: the last N application log lines, level filters and a
// visible flag. The devtools library draws it as a window; lines may arrive from any thread.

#include "platform/base/Log.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace engine {

class LogConsole : public Log::Observer {
public:
    static constexpr std::size_t kDefaultCapacity = 500;

    /// Starts listening to the log; keeps at most `capacity` lines (at least 1).
    explicit LogConsole(std::size_t capacity = kDefaultCapacity);
    ~LogConsole() override;
    LogConsole(const LogConsole&) = delete;
    LogConsole& operator=(const LogConsole&) = delete;

    /// The application's console, listening from its first use on.
    static LogConsole& Main();

    void OnLogLine(const LogLine& line) override;

    /// Every kept line, oldest first.
    std::vector<LogLine> Lines() const;
    /// The kept lines whose level is shown, oldest first.
    std::vector<LogLine> VisibleLines() const;
    /// Kept lines of one level (shown or not), for the filter buttons.
    std::size_t Count(LogLevel level) const;
    void Clear();

    std::size_t Capacity() const;
    /// Drops the oldest lines beyond the new capacity; 0 is taken as 1.
    void SetCapacity(std::size_t capacity);

    bool IsLevelShown(LogLevel level) const;
    void SetLevelShown(LogLevel level, bool shown);

    bool IsVisible() const;
    void Show();
    void Hide();
    void Toggle();

    /// Grows with every line added or cleared, so a view knows when to scroll.
    std::uint64_t Revision() const;

private:
    static std::size_t LevelIndex(LogLevel level) { return static_cast<std::size_t>(level); }
    void TrimLocked();

    mutable std::mutex mutex_;
    std::deque<LogLine> lines_;
    std::size_t capacity_;
    std::array<bool, 3> shown_{true, true, true};
    std::array<std::size_t, 3> counts_{0, 0, 0};
    bool visible_ = false;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
