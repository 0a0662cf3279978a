#include "platform/services/Analytics.h"

#include "platform/base/Log.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/Time.h"

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

namespace Vantrock {
namespace {
bool& Enabled() {
    static thread_local bool enabled = true;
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
    // A run that saves nothing (the preferences could not be opened, as said at start) must
    // not report levels the player has not really reached.
    if (engine::DataFolder::ReadOnlyReason()) return;
    auto path = engine::DataFolder::Resolve(kFileName);
    if (!path) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    nlohmann::json line{{"event", event},
                        {"level", levelNumber},
                        {"time", std::chrono::duration_cast<std::chrono::milliseconds>(now).count() / 1000.0},
                        {"gameTime", engine::Time::time()}};
    Append(*path, line.dump() + "\n");
}

bool Analytics::Append(const std::filesystem::path& path, const std::string& text) {
    using engine::DataFile;
    DataFile file = DataFile::Open(path, DataFile::Mode::Append);
    struct stat facts {};
    if (file.IsOpen() && ::fstat(file.Descriptor(), &facts) == 0 &&
        static_cast<std::uintmax_t>(facts.st_size) + text.size() > kMaxFileBytes) {
        // The older lines move to one backup, replacing the one before: the log stays bounded.
        file.Close();
        std::filesystem::path older = path;
        older += ".1";
        std::error_code error;
        std::filesystem::rename(path, older, error);
        file = DataFile::Open(path, DataFile::Mode::Append);
        facts = {};
        if (file.IsOpen()) ::fstat(file.Descriptor(), &facts);
    }
    if (!file.IsOpen()) {
        engine::Log::Warning("Analytics report could not be written: {}", file.Problem());
        return false;
    }
    if (!file.WriteAll(text)) {
        const int error = errno;
        // Whole lines or nothing: a line cut short (a full disk) is taken back, so a reader
        // never meets half a report glued to the next one.
        (void)!::ftruncate(file.Descriptor(), facts.st_size);
        engine::Log::Warning("Analytics report could not be written to {}: {}", path.string(),
                             std::strerror(error));
        return false;
    }
    return true;
}

}  // namespace Vantrock
