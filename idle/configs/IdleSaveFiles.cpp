/*
 * Preserves a stored value that failed to decode: the json is written under its own key to a file
 * named after the source and the local time, then a warning names both.
 */
#include "idle/configs/IdleSaveFiles.h"

#include "platform/base/Log.h"
#include "platform/base/WallClock.h"

#include <ctime>

namespace ZarvoGame::IdleSystem::Configs {

std::string IdleSaveFiles::AsideFile(std::string_view file) {
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::WallClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // The stamp counts whole seconds, so two calls for one file within the same second give the
    // same name.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string(file) + ".corrupt-" + stamp;
}

void IdleSaveFiles::SetAside(std::string_view key, std::string_view file, const nlohmann::json& value) {
    const std::string aside = AsideFile(file);
    engine::SaveFiles::SaveJson(key, value, aside);
    engine::Log::Warning(
        "Save file \"{}\", key \"{}\" cannot be read; it is set aside in \"{}\" and the empty default is "
        "used",
        file, key, aside);
}

}  // namespace ZarvoGame::IdleSystem::Configs
