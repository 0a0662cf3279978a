/*
 * Turns a scene's JSON file into root objects over two successful Step calls. The first parses the
 * file into document_ and the second builds from it into the staging scene, with stage_ recording
 * which is due. A failed step logs, returns false and leaves stage_ where it was.
 * RegisterBuildList reads the list of scene names through the same reader and gives the scene
 * manager a factory for each.
 */
#include "platform/content/JsonSceneLoader.h"

#include "platform/base/Log.h"
#include "platform/content/ContentLoader.h"
#include "platform/storage/BoundedJson.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Each failure writes exactly one error line here, so callers only pass the false on.
bool ReadJsonFile(const std::string& file, nlohmann::json& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Content error in {} at /: file not found", file);
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string error;
    JsonBounds bounds;
    bounds.maxBytes = JsonBounds::kContentBytes;
    const JsonRead read = ParseBoundedJson(buffer.str(), out, error, bounds);
    if (read == JsonRead::NotJson) Log::Error("Content error in {} at /: not valid JSON: {}", file, error);
    if (read != JsonRead::Parsed && read != JsonRead::NotJson)
        Log::Error("Content error in {} at /: {}", file, error);
    return read == JsonRead::Parsed;
}

}  // namespace

bool JsonSceneLoader::Step(Scene& staging) {
    if (stage_ == Stage::Read) {
        if (!ReadJsonFile(file_, document_)) return false;
        stage_ = Stage::Build;
        return true;
    }
    if (stage_ == Stage::Build) {
        LoadContext ctx(file_);
        try {
            for (auto& root : ContentLoader::BuildObjects(document_, ctx)) staging.AddRoot(std::move(root));
        } catch (const ContentError& e) {
            Log::Error("Content error in {} at {}: {}", file_, e.jsonPath(), e.what());
            return false;
        }
        // The objects exist now, so the parsed tree is released instead of living as long as the
        // loader.
        document_ = nullptr;
        stage_ = Stage::Done;
    }
    return true;
}

float JsonSceneLoader::Progress() const {
    switch (stage_) {
        case Stage::Read:
            return 0.0f;
        case Stage::Build:
            return 0.5f;
        case Stage::Done:
            return 1.0f;
    }
    return 0.0f;
}

bool JsonSceneLoader::RegisterBuildList(SceneManager& scenes, const std::string& contentRoot) {
    const std::string file = (std::filesystem::path(contentRoot) / "Scenes" / "BuildSettings.json").string();
    nlohmann::json document;
    if (!ReadJsonFile(file, document)) return false;
    // The order matters: operator[] on a non-const document would insert a null "scenes" if
    // contains had not been asked first.
    if (!document.is_object() || !document.contains("scenes") || !document["scenes"].is_array()) {
        Log::Error("Content error in {} at /scenes: expected an array of scene names", file);
        return false;
    }
    // Names are registered as they are read: a bad entry at index 2 returns false with 0 and 1
    // already registered.
    for (std::size_t i = 0; i < document["scenes"].size(); ++i) {
        const auto& name = document["scenes"][i];
        if (!name.is_string()) {
            Log::Error("Content error in {} at /scenes/{}: expected a scene name", file, i);
            return false;
        }
        const std::string sceneFile =
            (std::filesystem::path(contentRoot) / "Scenes" / (name.get<std::string>() + ".json")).string();
        // The path is captured by value because the factory outlives this iteration. Each call
        // makes a new loader, which starts at Stage::Read.
        scenes.RegisterScene(name.get<std::string>(), SceneManager::LoaderFactory([sceneFile] {
                                 return std::make_unique<JsonSceneLoader>(sceneFile);
                             }));
    }
    return true;
}

}  // namespace engine
