// The shipped content against the type lists: every type a scene, template or data asset names is
// registered at start-up (by the test main, as by the game), and every file loads. A type left out
// of its library's RegisterTypes() fails here, naming the file that uses it.
#include "HeadlessGame.h"
#include "platform/base/Log.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/TypeRegistry.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace ringshot::testing {
namespace {

namespace fs = std::filesystem;

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return nlohmann::json::parse(in);
}

/// Every content file as the asset database names it: "Folder/Name", without the extension.
std::vector<std::string> ContentPaths() {
    std::vector<std::string> paths;
    const fs::path root(RINGSHOT_ASSETS_DIR);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            paths.push_back(fs::relative(entry.path(), root).replace_extension().generic_string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

/// The types a content file names: its own (a data asset or template) and its components'.
std::vector<std::string> NamedTypes(const nlohmann::json& document) {
    std::vector<std::string> names;
    if (auto type = document.find("type"); type != document.end() && type->is_string())
        names.push_back(type->get<std::string>());
    if (auto objects = document.find("objects"); objects != document.end() && objects->is_array())
        for (const auto& object : *objects)
            if (auto components = object.find("components"); components != object.end())
                for (const auto& component : *components)
                    names.push_back(component.at("type").get<std::string>());
    return names;
}

TEST(ShippedContent, EveryTypeItNamesIsRegisteredAtStartUp) {
    // ctest runs every test in a process of its own, so nothing but the start-up has registered
    // types yet: a type is found here only when its library's list holds it.
    std::map<std::string, std::string> firstUser;  // type → the first file naming it
    for (const std::string& path : ContentPaths())
        for (const std::string& type : NamedTypes(ReadJson(fs::path(RINGSHOT_ASSETS_DIR) / (path + ".json"))))
            firstUser.emplace(type, path);
    ASSERT_FALSE(firstUser.empty());
    for (const auto& [type, path] : firstUser)
        EXPECT_NE(engine::TypeRegistry::Find(type), nullptr)
            << path << ".json names \"" << type << "\", which no RegisterTypes() lists";
}

TEST(ShippedContent, EverySceneTemplateAndDataAssetLoadsWithoutAnError) {
    engine::LogCapture log;
    {
        engine::testing::TestWorld world;
        engine::AssetDatabase::Clear();
        engine::AssetDatabase::SetRoot(RINGSHOT_ASSETS_DIR);
        for (const std::string& path : ContentPaths()) {
            if (path.starts_with("Scenes/")) continue;  // loaded below, as the game loads them
            EXPECT_NE(engine::AssetDatabase::Load(path), nullptr) << path;
        }
        engine::AssetDatabase::Clear();
    }
    const nlohmann::json buildList =
        ReadJson(fs::path(RINGSHOT_ASSETS_DIR) / "Scenes" / "BuildSettings.json");
    for (const auto& scene : buildList.at("scenes")) {
        engine::testing::TempFolder data;
        HeadlessGame::Setup setup;
        setup.dataDir = data.path();
        setup.scene = scene.get<std::string>();
        HeadlessGame game(setup);
        EXPECT_TRUE(game.ok()) << setup.scene;
    }
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
}  // namespace ringshot::testing
