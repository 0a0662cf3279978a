#pragma once
// Collects the log lines written while it lives, for tests to compare word for word.

#include "platform/base/Log.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogCapture : public Log::Observer {
public:
    LogCapture() { Log::AddObserver(this); }
    ~LogCapture() override { Log::RemoveObserver(this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void OnLogLine(const LogLine& line) override;
    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
