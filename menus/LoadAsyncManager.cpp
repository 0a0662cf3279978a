#include "menus/LoadAsyncManager.h"

#include "platform/core/Application.h"

namespace ZarvoGame::Managers {

RS_DEFINE(LoadAsyncManager, "ZarvoGame.Managers") { RegisterSingletonFields(type); }

void LoadAsyncManager::Start() {
    sceneLoadedToken_ =
        engine::SceneManager::sceneLoaded.Add([this](engine::Scene& scene, engine::LoadSceneMode) { _scene = &scene; });
}

void LoadAsyncManager::OnDestroy() {
    if (sceneLoadedToken_) engine::SceneManager::sceneLoaded.Remove(sceneLoadedToken_);
    if (_async && completedToken_) _async->completed.Remove(completedToken_);
}

void LoadAsyncManager::LoadSceneAsync(int sceneIndex, LoadAsyncEvent loadAsyncEvent) {
    _onLoadAsyncEvent.clear();
    if (loadAsyncEvent) _onLoadAsyncEvent.push_back(std::move(loadAsyncEvent));
    StartRoutine(LoadScene(sceneIndex));
}

void LoadAsyncManager::AddLoadAsyncEvent(LoadAsyncEvent callback) {
    if (callback) _onLoadAsyncEvent.push_back(std::move(callback));
}

void LoadAsyncManager::Report(float progress, bool isDone, engine::Scene* scene) {
    const auto callbacks = _onLoadAsyncEvent;
    for (const auto& callback : callbacks) callback(progress, isDone, scene);
}

engine::Routine LoadAsyncManager::LoadScene(int sceneIndex) {
    co_await engine::NextFrame{};
    _isDone = false;
    _scene = nullptr;
    _async = engine::Application::Current().Scenes().LoadSceneAsync(sceneIndex);
    if (!_async) {
        _isDone = true;
        Report(0.0f, false, nullptr);
        co_return;
    }
    _async->allowSceneActivation = true;
    completedToken_ = _async->completed.Add([this](engine::AsyncOperation& op) { OnCompleted(op); });
    while (!_isDone) {
        Report(_async->progress(), false, nullptr);
        co_await engine::NextFrame{};
    }
}

void LoadAsyncManager::OnCompleted(engine::AsyncOperation& operation) {
    _isDone = true;
    Report(operation.progress(), operation.isDone(), operation.failed() ? nullptr : _scene);
    _scene = nullptr;
}

}  // namespace ZarvoGame::Managers
