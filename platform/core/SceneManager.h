#pragma once
// Loads scenes by build index or by name, at once or over several frames, in single mode:
// the new scene replaces every loaded scene except the one holding objects kept across loads.

#include "platform/base/Event.h"
#include "platform/core/Scene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class LoadSceneMode { Single, Additive };

/// Builds a scene's objects, a step per frame when loaded asynchronously.
class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    /// Does one step of the work into `staging`; returns false when a step fails (logged).
    virtual bool Step(Scene& staging) = 0;
    virtual bool Done() const = 0;
    /// Fraction of the work done, 0..1.
    virtual float Progress() const = 0;
};

/// The progress of an asynchronous load, polled by the caller every frame.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    /// While false, the load stops at progress 0.9 and waits.
    bool allowSceneActivation = true;
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    bool cancelled_ = false;
};

class SceneManager {
public:
    using LoaderFactory = std::function<std::unique_ptr<SceneLoader>()>;
    static constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

    SceneManager();
    ~SceneManager();

    /// Adds a scene to the build list (its build index is its position).
    void RegisterScene(const std::string& name, LoaderFactory factory);
    /// Adds a scene built by code in one step.
    void RegisterScene(const std::string& name, std::function<void(Scene&)> build);
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    std::string SceneNameAt(int buildIndex) const;
    int BuildIndexOf(const std::string& name) const;

    /// Loads at once; during a frame the load happens at the end of that frame. False if unknown.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    /// Loads a step per frame; null if the scene is unknown.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    /// Drops an asynchronous load that has not activated yet: its scene never goes live and its
    /// operation never completes. Nothing happens for a load that is done or unknown.
    void CancelLoad(AsyncOperation& operation);

    Scene& GetActiveScene();
    Scene& PersistentScene();
    /// Loaded scenes in load order, the persistent scene last.
    std::vector<Scene*> LoadedScenes() const;
    /// Calls `visit(Scene&)` on each loaded scene in that order, without building the list;
    /// stops when it returns false (then returns false).
    template <typename F>
    bool VisitLoadedScenes(F&& visit) const {
        for (const auto& s : scenes_)
            if (!visit(*s)) return false;
        return !persistent_ || visit(*persistent_);
    }
    int sceneCount() const { return static_cast<int>(scenes_.size()); }

    /// Loads activated since the start: a change tells that the loaded scenes were replaced, so
    /// what a caller found by searching them is to be searched for again.
    std::uint64_t ActivatedLoads() const { return activatedLoads_; }

    /// Runs at the end of every frame: deferred loads and one step of each async load.
    void Advance();
    /// Destroys every scene's objects (at quit).
    void UnloadAll();

    /// Raised after a scene was loaded and activated.
    static inline thread_local Event<Scene&, LoadSceneMode> sceneLoaded;

private:
    struct BuildEntry {
        std::string name;
        LoaderFactory factory;
    };
    struct PendingLoad {
        int buildIndex;
        std::unique_ptr<SceneLoader> loader;
        std::unique_ptr<Scene> staging;
        std::shared_ptr<AsyncOperation> operation;
        bool immediate;
    };
    std::shared_ptr<AsyncOperation> Begin(int buildIndex, bool immediate);
    bool StepLoad(PendingLoad& load);  // true when finished (activated or failed)
    void Activate(PendingLoad& load);

    std::vector<BuildEntry> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> defaultScene_;
    std::vector<PendingLoad> pending_;
    Scene* active_ = nullptr;
    std::uint64_t activatedLoads_ = 0;
};

}  // namespace engine
