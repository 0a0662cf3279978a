#include "platform/services/Analytics.h"

#include "platform/base/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/Time.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

namespace Vantrock {
namespace {
bool& Enabled() {
    static bool enabled = true;
    return enabled;
}
}  // namespace

void Analytics::SetEnabled(bool enabled) {
    Enabled() = enabled;
}

void Analytics::LevelStarted(int levelNumber) {
    Report("level_started", levelNumber);
}
void Analytics::LevelCompleted(int levelNumber) {
    Report("level_completed", levelNumber);
}
void Analytics::LevelFailed(int levelNumber) {
    Report("level_failed", levelNumber);
}

void Analytics::Report(const std::string& event, int levelNumber) {
    if (!Enabled()) return;
    auto path = engine::DataFolder::Resolve(kFileName);
    if (!path) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    nlohmann::json line{{"event", event},
                        {"level", levelNumber},
                        {"time", std::chrono::duration_cast<std::chrono::milliseconds>(now).count() / 1000.0},
                        {"gameTime", engine::Time::time()}};
    std::ofstream out(*path, std::ios::app);
    if (!out) {
        engine::Log::Warning("Analytics report could not be written to {}", path->string());
        return;
    }
    out << line.dump() << '\n';
}

}  // namespace Vantrock
