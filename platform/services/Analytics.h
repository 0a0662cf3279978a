#pragma once
// The publisher's analytics: level started, completed and failed reports, appended as one
// JSON object a line ({"event", "level", "time"}) to analytics.jsonl in the data folder.
// A line is written whole or not at all; past kMaxFileBytes the file moves to
// analytics.jsonl.1 (replacing the older one) and a new one starts.

#include <cstdint>
#include <filesystem>
#include <string>

namespace Vantrock {

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

    static void LevelStarted(int levelNumber);
    static void LevelCompleted(int levelNumber);
    static void LevelFailed(int levelNumber);
    /// Off in tests that do not want a file; on by default.
    static void SetEnabled(bool enabled);

    /// Appends `text` (whole lines) to `path`, rotating it past kMaxFileBytes; false (one
    /// warning) when it could not be written, in which case the file is as it was.
    static bool Append(const std::filesystem::path& path, const std::string& text);

private:
    static void Report(const std::string& event, int levelNumber);
};

}  // namespace Vantrock
