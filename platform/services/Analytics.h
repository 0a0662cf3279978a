#pragma once
// The publisher's analytics: level started, completed and failed reports, appended as one
// JSON object a line ({"event", "level", "time"}) to analytics.jsonl in the data folder.

#include <string>

namespace Vantrock {

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    static void LevelStarted(int levelNumber);
    static void LevelCompleted(int levelNumber);
    static void LevelFailed(int levelNumber);
    /// Off in tests that do not want a file; on by default.
    static void SetEnabled(bool enabled);

private:
    static void Report(const std::string& event, int levelNumber);
};

}  // namespace Vantrock
