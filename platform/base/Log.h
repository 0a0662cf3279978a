#pragma once
// The application log: three levels, one line per message, on spdlog.
// Game code logs fixed texts; tests capture the lines and compare them word for word.

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// One captured log line.
struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Info(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Warning(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Error(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
    }

    /// Also writes every line to `path` (appending). Returns false when the file cannot be opened.
    static bool AddFileSink(const std::string& path);
    /// Silences or restores the console output (tests keep it quiet).
    static void SetConsoleEnabled(bool enabled);

    /// Observers see every line after it was written (the log console, capture in tests).
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void OnLogLine(const LogLine& line) = 0;
    };
    static void AddObserver(Observer* observer);
    static void RemoveObserver(Observer* observer);
};

/// Collects log lines while it lives; used by tests.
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
