/*
 * Turns an entry of the build list into the running scene. A load fills a staging scene that is
 * not live, so its objects get no call moments while it is built. Begin() runs the load on the
 * spot outside a frame and otherwise queues it for Advance(); both ways go through StepLoad().
 * Activate() then swaps the scene list, empties the old scenes, sets the new one live and raises
 * the events, in that order.
 */
#include "platform/core/SceneManager.h"

#include "platform/base/Log.h"
#include "platform/core/Application.h"

namespace engine {
namespace {

/// A scene built by code in a single step.
class FunctionSceneLoader final : public SceneLoader {
public:
    explicit FunctionSceneLoader(std::function<void(Scene&)> build) : build_(std::move(build)) {}
    bool Step(Scene& staging) override {
        build_(staging);
        done_ = true;
        return true;
    }
    bool Done() const override { return done_; }
    float Progress() const override { return done_ ? 1.0f : 0.0f; }

private:
    std::function<void(Scene&)> build_;
    bool done_ = false;
};

}  // namespace

SceneManager::SceneManager() {
    // Objects created before any load land in an empty, live scene.
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1, true));
    active_ = scenes_.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(const std::string& name, LoaderFactory factory) {
    // A known name keeps its place and only gets a new factory, so the build indices already
    // handed out stay right.
    for (BuildEntry& e : buildList_)
        if (e.name == name) {
            e.factory = std::move(factory);
            return;
        }
    buildList_.push_back({name, std::move(factory)});
}

void SceneManager::RegisterScene(const std::string& name, std::function<void(Scene&)> build) {
    RegisterScene(name, LoaderFactory([build] { return std::make_unique<FunctionSceneLoader>(build); }));
}

std::string SceneManager::SceneNameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return {};
    return buildList_[static_cast<std::size_t>(buildIndex)].name;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    // Begin() rejects -1, so the overloads that take a name need no check of their own.
    return -1;
}

bool SceneManager::LoadScene(const std::string& name) {
    return LoadScene(BuildIndexOf(name));
}

bool SceneManager::LoadScene(int buildIndex) {
    // True also for a load that is only queued, or whose step failed: it tells that the index is
    // known, not that the scene is up.
    return Begin(buildIndex, true) != nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return LoadSceneAsync(BuildIndexOf(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Begin(buildIndex, false);
}

void SceneManager::CancelLoad(AsyncOperation& operation) {
    if (operation.done_) return;
    // Also seen by a load that is being stepped right now (Advance holds those apart).
    operation.cancelled_ = true;
    std::erase_if(pending_, [&](const PendingLoad& load) { return load.operation.get() == &operation; });
}

std::shared_ptr<AsyncOperation> SceneManager::Begin(int buildIndex, bool immediate) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error("Scene with build index {} couldn't be loaded because it is not in the build list",
                   buildIndex);
        return nullptr;
    }
    const BuildEntry& entry = buildList_[static_cast<std::size_t>(buildIndex)];
    PendingLoad load{buildIndex, entry.factory(), std::make_unique<Scene>(entry.name, buildIndex, false),
                     std::make_shared<AsyncOperation>(), immediate};
    auto operation = load.operation;
    // Activation destroys the old scenes' objects, which may be running code in the middle of a
    // frame, so there even an immediate load waits for Advance().
    const bool canRunNow = immediate && !(Application::HasCurrent() && Application::Current().InFrame());
    if (canRunNow) {
        StepLoad(load);
    } else {
        pending_.push_back(std::move(load));
    }
    return operation;
}

bool SceneManager::StepLoad(PendingLoad& load) {
    // An immediate load does every step now; an asynchronous one does one step per call.
    do {
        // Done() is tested before a step, so an asynchronous one-step scene needs two calls: the
        // first builds it and returns false, the second activates it.
        if (load.loader->Done()) break;
        if (!load.loader->Step(*load.staging)) {
            Log::Error("Scene '{}' failed to load", load.staging->name());
            // The loaded scenes stay as they were. A failed load also counts as done and raises
            // `completed`, so listeners have to look at failed().
            load.operation->failed_ = true;
            load.operation->done_ = true;
            load.operation->completed.Invoke(*load.operation);
            return true;
        }
        // The loader's 0..1 fills 0..0.9, so half the work shows as 0.45; the rest comes with
        // activation.
        load.operation->progress_ = 0.9f * load.loader->Progress();
        if (!load.immediate) return false;
    } while (true);
    load.operation->progress_ = 0.9f;
    if (!load.immediate && !load.operation->allowSceneActivation) return false;
    Activate(load);
    return true;
}

void SceneManager::Activate(PendingLoad& load) {
    // Single mode: every loaded scene goes, the persistent one stays.
    std::vector<std::unique_ptr<Scene>> old = std::move(scenes_);
    scenes_.clear();
    active_ = nullptr;
    Scene* scene = load.staging.get();
    scenes_.push_back(std::move(load.staging));
    active_ = scene;  // objects created while the old scene is torn down land in the new one
    // The new scene is active but not live yet: a root added to it by a destroy step wakes only in
    // GoLive().
    for (auto& s : old) s->DestroyAllObjects();
    old.clear();
    ++activatedLoads_;
    scene->GoLive();
    // Set before both events, so their listeners see a finished operation.
    load.operation->progress_ = 1.0f;
    load.operation->done_ = true;
    sceneLoaded.Invoke(*scene, LoadSceneMode::Single);
    load.operation->completed.Invoke(*load.operation);
}

void SceneManager::Advance() {
    // Loads begun while advancing wait for the next frame.
    std::vector<PendingLoad> current = std::move(pending_);
    pending_.clear();
    std::vector<PendingLoad> unfinished;
    for (PendingLoad& load : current) {
        // CancelLoad() can't find a load held in `current`, so the flag is what stops it.
        if (load.operation->cancelled_) continue;
        const bool finished = StepLoad(load);
        if (!finished) unfinished.push_back(std::move(load));
    }
    for (PendingLoad& load : pending_) unfinished.push_back(std::move(load));
    pending_ = std::move(unfinished);
}

Scene& SceneManager::GetActiveScene() {
    if (!active_) {
        scenes_.push_back(std::make_unique<Scene>("Untitled", -1, true));
        active_ = scenes_.back().get();
    }
    return *active_;
}

Scene& SceneManager::PersistentScene() {
    // Kept out of `scenes_`, so Activate() leaves it alone and sceneCount() does not count it.
    if (!persistent_) persistent_ = std::make_unique<Scene>(kPersistentSceneName, -1, true);
    return *persistent_;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> loaded;
    for (const auto& s : scenes_) loaded.push_back(s.get());
    if (persistent_) loaded.push_back(persistent_.get());
    return loaded;
}

void SceneManager::UnloadAll() {
    pending_.clear();
    // The emptied scenes stay in the list, so `active_` still points at one.
    for (auto& s : scenes_) s->DestroyAllObjects();
    if (persistent_) persistent_->DestroyAllObjects();
}

}  // namespace engine
