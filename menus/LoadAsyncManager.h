#pragma once
// Loads a scene over several frames and reports its progress to a callback every frame.

#include "framework/Singleton.h"
#include "platform/core/SceneManager.h"

#include <functional>
#include <memory>

namespace ZarvoGame::Managers {

class LoadAsyncManager : public ZarvoGame::Utilities::Singleton<LoadAsyncManager> {
    RS_OBJECT(LoadAsyncManager, ZarvoGame::Utilities::Singleton<LoadAsyncManager>)
public:
    /// progress 0..1 as the engine reports it, whether the load is done, the loaded scene (or null).
    using LoadAsyncEvent = std::function<void(float progress, bool isDone, engine::Scene* loadedScene)>;

    void Start() override;
    void OnDestroy() override;
    /// Starts the load as a routine on the manager; `loadAsyncEvent` is called every frame.
    void LoadSceneAsync(int sceneIndex, LoadAsyncEvent loadAsyncEvent);
    /// Adds a callback to the current load's.
    void AddLoadAsyncEvent(LoadAsyncEvent callback);
    void ClearLoadAsyncEvent() { onLoadAsyncEvent_.clear(); }
    bool isDone() const { return isDone_; }
    /// While false, a load stops once the scene is built (progress 0.9) and waits; true by default.
    /// A load shows its scene only when it is allowed and not held.
    void AllowSceneActivation(bool allow);
    /// Progress of the current load, 0..1 (0 before one starts).
    float progress() const { return async_ ? async_->progress() : 0.0f; }
    /// While held, the current load (and one started meanwhile) waits at 0.9 before it shows
    /// its scene; released, it goes on.
    void HoldActivation(bool hold);
    bool activationHeld() const { return activationHeld_; }
    /// Drops the current load before its scene shows: its callbacks are not called again.
    void CancelLoad();

private:
    engine::Routine LoadScene(int sceneIndex);
    void Report(float progress, bool isDone, engine::Scene* scene);
    void OnCompleted(engine::AsyncOperation& operation);

    bool isDone_ = false;
    void ApplyActivation();

    bool activationHeld_ = false;     // by a player about to pick another scene
    bool allowActivation_ = true;     // false while the loading screen still has work
    engine::Scene* scene_ = nullptr;  // only between the engine's notification and the final report
    std::vector<LoadAsyncEvent> onLoadAsyncEvent_;
    std::shared_ptr<engine::AsyncOperation> async_;
    engine::Event<engine::Scene&, engine::LoadSceneMode>::Token sceneLoadedToken_ = 0;
    engine::Event<engine::AsyncOperation&>::Token completedToken_ = 0;
};

}  // namespace ZarvoGame::Managers
