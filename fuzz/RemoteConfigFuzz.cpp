// Fuzz target: the remote configuration file, then the remote level order the level catalogue
// takes from it at start.

#include "fuzz/FuzzSupport.h"
#include "level/LevelSettings.h"
#include "platform/services/RemoteConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ringshot::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file =
        ringshot::fuzz::ScratchFolder() / Vantrock::RemoteConfig::kDefaultFileName;
    ringshot::fuzz::WriteInput(file, data, size);
    Vantrock::RemoteConfig::LoadFile(file.string());
    Game::Scripts::LevelManagement::LevelSettings settings;
    settings.InitFields();
    settings.SortLevelsIfRemoteConfigExist();
    return 0;
}
