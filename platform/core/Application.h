#pragma once
// One run of the engine: its scenes, call-moment bookkeeping, routines and plugged-in systems.
// Static facades (Time, SceneManager access, Destroy) reach the current Application.

#include "platform/core/EngineSystem.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/SceneManager.h"
#include "platform/time/RoutineScheduler.h"

#include <string>
#include <vector>

namespace engine {

class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The running application; there is exactly one while the engine runs.
    static Application& Current();
    static bool HasCurrent() { return current_ != nullptr; }

    SceneManager& Scenes() { return scenes_; }
    Lifecycle& Calls() { return lifecycle_; }
    RoutineScheduler& Routines() { return routines_; }

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    const std::vector<EngineSystem*>& Systems() const { return systems_; }

    /// Asks the frame loop to stop after the current frame.
    static void Quit();
    bool QuitRequested() const { return quitRequested_; }
    /// Runs the quit steps once: OnApplicationQuit, system flushes, then every scene is destroyed.
    void Shutdown();
    bool IsShutDown() const { return shutDown_; }
    /// The window gained or lost focus: OnApplicationFocus for every live behaviour, at once.
    /// Repeats of the same state are dropped (a minimise also takes the focus away).
    static void NotifyFocus(bool hasFocus);
    /// Sent to the background (true) or back (false): OnApplicationPause, at once; repeats dropped.
    static void NotifyPause(bool pauseStatus);
    bool HasFocus() const { return hasFocus_; }
    bool IsPaused() const { return paused_; }

    /// True while the frame loop is inside a frame (scene loads are deferred to its end).
    bool InFrame() const { return inFrame_; }
    void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
    bool isHeadless = true;

private:
    /// Every system's Hidden, after the behaviours heard of the lost focus or the pause.
    void NotifyHidden();

    SceneManager scenes_;
    Lifecycle lifecycle_;
    RoutineScheduler routines_;
    std::vector<EngineSystem*> systems_;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool inFrame_ = false;
    bool hasFocus_ = true;
    bool paused_ = false;
    static inline thread_local Application* current_ = nullptr;
};

}  // namespace engine

namespace engine {

// The searches walk the scenes' own lists (a search calls no game code, so nothing changes
// under them) instead of copies of them.
template <typename T>
T* SceneObject::FindObjectOfType(bool includeInactive) {
    if (!Application::HasCurrent()) return nullptr;
    T* found = nullptr;
    Application::Current().Scenes().VisitLoadedScenes([&](const Scene& scene) {
        for (std::size_t i = 0; i < scene.rootCount() && !found; ++i)
            found = scene.RootAt(i)->GetComponentInChildren<T>(includeInactive);
        return found == nullptr;
    });
    return found;
}

template <typename T>
std::vector<T*> SceneObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    if (!Application::HasCurrent()) return found;
    Application::Current().Scenes().VisitLoadedScenes([&](const Scene& scene) {
        for (std::size_t i = 0; i < scene.rootCount(); ++i)
            scene.RootAt(i)->CollectInChildren<T>(found, includeInactive);
        return true;
    });
    return found;
}

}  // namespace engine
