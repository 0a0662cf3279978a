#pragma once
// Loads a scene file of the content folder (Scenes/<Name>.json) in steps: read and parse,
// then build the objects. The build list is Scenes/BuildSettings.json: {"scenes": ["Splash", ...]}.

#include "platform/core/SceneManager.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class JsonSceneLoader final : public SceneLoader {
public:
    explicit JsonSceneLoader(std::string file) : file_(std::move(file)) {}
    bool Step(Scene& staging) override;
    bool Done() const override { return stage_ == Stage::Done; }
    float Progress() const override;

    /// Registers every scene of the build list; false (and one error line) when it cannot be read.
    static bool RegisterBuildList(SceneManager& scenes, const std::string& contentRoot);

private:
    enum class Stage { Read, Build, Done };
    std::string file_;
    Stage stage_ = Stage::Read;
    nlohmann::json document_;
};

}  // namespace engine
