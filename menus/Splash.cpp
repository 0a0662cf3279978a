#include "menus/Splash.h"

#include "menus/LoadAsyncManager.h"
#include "menus/LoadingTask.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Game::Scripts::UI {
namespace {

using ZarvoGame::Managers::LoadAsyncManager;

/// "Folder/Name" of every asset file directly in the folder, by file name.
std::vector<std::string> AssetsIn(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code error;
    const std::filesystem::path root = std::filesystem::path(engine::AssetDatabase::Root()) / folder;
    for (const auto& entry : std::filesystem::directory_iterator(root, error))
        if (entry.is_regular_file(error) && entry.path().extension() == ".json")
            paths.push_back(folder + "/" + entry.path().stem().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

/// The task's progress; a task that has gone counts as done.
float TaskProgress(const engine::Ref<engine::Behaviour>& ref) {
    const auto* task = dynamic_cast<const LoadingTask*>(ref.Get());
    return task ? std::clamp(task->LoadingProgress(), 0.0f, 1.0f) : 1.0f;
}

}  // namespace

RS_DEFINE(Splash, "Game.Scripts.UI") {
    type.Field("sceneToLoad", &Splash::sceneToLoad)
        .Field("minimumSeconds", &Splash::minimumSeconds)
        .Field("preloadFolders", &Splash::preloadFolders)
        .Field("preloadAssets", &Splash::preloadAssets);
}

void Splash::Start() {
    LoadAsyncManager* loader = LoadAsyncManager::Instance();
    loader->LoadSceneAsync(sceneToLoad, [](float, bool, engine::Scene*) {});
    // The game scene is built in the background meanwhile, but comes in only when it can run
    // its first frame without reading anything more.
    loader->AllowSceneActivation(false);
    for (const std::string& folder : preloadFolders)
        for (std::string& path : AssetsIn(folder)) pending_.push_back(std::move(path));
    for (const std::string& path : preloadAssets) pending_.push_back(path);
    for (engine::Behaviour* behaviour : engine::SceneObject::FindObjectsOfType<engine::Behaviour>(true))
        if (dynamic_cast<LoadingTask*>(behaviour)) tasks_.emplace_back(behaviour);
}

bool Splash::Watched() {
    return !engine::Application::HasCurrent() || !engine::Application::Current().isHeadless;
}

void Splash::Update() {
    if (released_) return;
    // Shown from the end of its first frame: that frame's time was the start-up, not on screen.
    if (std::exchange(drawn_, true)) shownSeconds_ += engine::Time::unscaledDeltaTime();
    // One asset a frame keeps the bar moving; a level template is a few milliseconds to read.
    // Nobody watches a headless run: it reads them all at once and does not wait.
    do {
        if (preloaded_ < pending_.size()) engine::AssetDatabase::Load(pending_[preloaded_++]);
    } while (!Watched() && preloaded_ < pending_.size());
    if (!Ready()) return;
    released_ = true;
    LoadAsyncManager::Instance()->AllowSceneActivation(true);
}

float Splash::WorkDone() const {
    float done = static_cast<float>(preloaded_);
    for (const auto& ref : tasks_) done += TaskProgress(ref);
    // The engine stops a held load at 0.9: that is the scene built and waiting.
    done += std::min(1.0f, LoadAsyncManager::Instance()->progress() / 0.9f);
    return done / static_cast<float>(pending_.size() + tasks_.size() + 1);
}

bool Splash::Ready() const {
    if (preloaded_ < pending_.size() || (Watched() && shownSeconds_ < minimumSeconds)) return false;
    return std::all_of(tasks_.begin(), tasks_.end(),
                       [](const auto& ref) { return TaskProgress(ref) >= 1.0f; });
}

float Splash::Progress() const {
    if (released_) return 1.0f;
    const float shown =
        Watched() && minimumSeconds > 0.0f ? static_cast<float>(shownSeconds_) / minimumSeconds : 1.0f;
    return std::clamp(std::min(WorkDone(), shown), 0.0f, 1.0f);
}

}  // namespace Game::Scripts::UI
