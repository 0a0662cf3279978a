// Fuzz target: a content file, read as a data asset or object template through the asset
// database and as a scene through the scene loader, with every type of the game registered.

#include "app/RegisterTypes.h"
#include "fuzz/FuzzSupport.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/JsonSceneLoader.h"
#include "platform/core/Scene.h"

namespace {

std::filesystem::path ContentFolder() {
    return ringshot::fuzz::ScratchFolder() / "content";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ringshot::fuzz::QuietLog();
    ringshot::RegisterTypes();
    std::filesystem::create_directories(ContentFolder() / "Fuzz");
    engine::AssetDatabase::SetRoot(ContentFolder().string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = ContentFolder() / "Fuzz" / "Input.json";
    ringshot::fuzz::WriteInput(file, data, size);
    engine::AssetDatabase::Clear();
    std::string error;
    engine::AssetDatabase::LoadQuietly("Fuzz/Input", error);
    {
        engine::Scene staging("Fuzz", -1, /*live=*/false);
        engine::JsonSceneLoader loader(file.string());
        while (!loader.Done() && loader.Step(staging)) {
        }
    }
    engine::AssetDatabase::Clear();
    return 0;
}
