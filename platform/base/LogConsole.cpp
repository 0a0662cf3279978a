/*
 * Keeps the latest log lines in memory for display, with a count per level, a filter per level and
 * a visibility flag. Construction registers it as a log observer and destruction removes it; in
 * between, each line logged arrives through OnLogLine. The methods lock one mutex around the
 * shared state, and readers get copies.
 */
#include "platform/base/LogConsole.h"

#include <algorithm>

namespace engine {

// A capacity of 0 becomes 1, so the newest line is always kept.
LogConsole::LogConsole(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {
    Log::AddObserver(this);
}

LogConsole::~LogConsole() {
    Log::RemoveObserver(this);
}

LogConsole& LogConsole::Main() {
    // One console per thread, registered at the first call there; lines logged before that are not
    // in it.
    static thread_local LogConsole console;
    return console;
}

void LogConsole::OnLogLine(const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
    ++counts_[LevelIndex(line.level)];
    TrimLocked();
    ++revision_;
}

// Takes no lock itself: the caller must hold mutex_. Counts drop along with the oldest lines, so
// they describe the lines still held, not all those ever logged.
void LogConsole::TrimLocked() {
    while (lines_.size() > capacity_) {
        --counts_[LevelIndex(lines_.front().level)];
        lines_.pop_front();
    }
}

std::vector<LogLine> LogConsole::Lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

std::vector<LogLine> LogConsole::VisibleLines() const {
    std::lock_guard lock(mutex_);
    std::vector<LogLine> visible;
    // The filter applies on reading, so hidden lines come back when their level is shown again.
    for (const LogLine& line : lines_)
        if (shown_[LevelIndex(line.level)]) visible.push_back(line);
    return visible;
}

std::size_t LogConsole::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return counts_[LevelIndex(level)];
}

void LogConsole::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    counts_ = {0, 0, 0};
    ++revision_;
}

std::size_t LogConsole::Capacity() const {
    std::lock_guard lock(mutex_);
    return capacity_;
}

void LogConsole::SetCapacity(std::size_t capacity) {
    std::lock_guard lock(mutex_);
    capacity_ = std::max<std::size_t>(capacity, 1);
    TrimLocked();
    ++revision_;
}

bool LogConsole::IsLevelShown(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return shown_[LevelIndex(level)];
}

void LogConsole::SetLevelShown(LogLevel level, bool shown) {
    std::lock_guard lock(mutex_);
    shown_[LevelIndex(level)] = shown;
}

bool LogConsole::IsVisible() const {
    std::lock_guard lock(mutex_);
    return visible_;
}

void LogConsole::Show() {
    std::lock_guard lock(mutex_);
    visible_ = true;
}

void LogConsole::Hide() {
    std::lock_guard lock(mutex_);
    visible_ = false;
}

void LogConsole::Toggle() {
    std::lock_guard lock(mutex_);
    visible_ = !visible_;
}

// Grows with new lines, Clear and SetCapacity, but not with filter or visibility changes.
std::uint64_t LogConsole::Revision() const {
    std::lock_guard lock(mutex_);
    return revision_;
}

}  // namespace engine
