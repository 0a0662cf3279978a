// Fuzz target: a save-file value as the database hands it to the save-file store, then read
// back through the typed loads the game and its content types use.

#include "framework/SaveData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/content/ContentSaveCodec.h"
#include "platform/storage/SaveFiles.h"
#include "platform/storage/StorageSystem.h"
#include "ringsave/RingRecords.h"

#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kKey = "Follower Camera";

template <typename T>
void LoadAs() {
    engine::SaveFiles::Load<T>(kKey, engine::SaveFiles::kDefaultFile, T{});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ringshot::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::SaveFileStore& store = engine::StorageSystem::Instance().saveFiles();
    store.Clear();
    store.Load(std::string(engine::SaveFiles::kDefaultFile), std::string(kKey),
               std::string_view(reinterpret_cast<const char*>(data), size));
    const std::optional<nlohmann::json> value = engine::SaveFiles::LoadJson(kKey);
    if (!value) return 0;
    // What was read is saved again as is, as a save of an unchanged value would.
    engine::SaveFiles::SaveJson("Copy", *value);
    LoadAs<int>();
    LoadAs<float>();
    LoadAs<bool>();
    LoadAs<std::string>();
    LoadAs<std::vector<int>>();
    LoadAs<std::vector<std::string>>();
    LoadAs<std::map<std::string, int>>();
    LoadAs<ZarvoGame::ListClass>();
    Game::Scripts::Play::SaveData saver;
    saver.GetCameraOffset(std::string(kKey));
    store.Clear();
    return 0;
}
