/*
 * Runs a scene load as a routine that reports progress each frame until the engine's completion
 * event ends it. That event sends the final report, with the scene noted by the sceneLoaded
 * handler. Two flags, allowed and held, together decide whether the built scene may show, and they
 * may be set before the load exists.
 */
#include "menus/LoadAsyncManager.h"

#include "platform/core/Application.h"

namespace ZarvoGame::Managers {

RS_DEFINE(LoadAsyncManager, "ZarvoGame.Managers") {
    RegisterSingletonFields(type);
}

void LoadAsyncManager::Start() {
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded.Add(
        [this](engine::Scene& scene, engine::LoadSceneMode) { scene_ = &scene; });
}

void LoadAsyncManager::OnDestroy() {
    // Both handlers capture this manager, so they must leave the events before it is destroyed.
    if (sceneLoadedToken_) engine::SceneManager::sceneLoaded.Remove(sceneLoadedToken_);
    if (async_ && completedToken_) async_->completed.Remove(completedToken_);
}

void LoadAsyncManager::LoadSceneAsync(int sceneIndex, LoadAsyncEvent loadAsyncEvent) {
    // A new load starts with its own callbacks only. An empty one is not stored, since calling an
    // empty std::function throws.
    onLoadAsyncEvent_.clear();
    if (loadAsyncEvent) onLoadAsyncEvent_.push_back(std::move(loadAsyncEvent));
    StartRoutine(LoadScene(sceneIndex));
}

void LoadAsyncManager::AllowSceneActivation(bool allow) {
    allowActivation_ = allow;
    ApplyActivation();
}

void LoadAsyncManager::AddLoadAsyncEvent(LoadAsyncEvent callback) {
    if (callback) onLoadAsyncEvent_.push_back(std::move(callback));
}

void LoadAsyncManager::HoldActivation(bool hold) {
    activationHeld_ = hold;
    ApplyActivation();
}

void LoadAsyncManager::ApplyActivation() {
    // Both flags must agree: allowed but held gives false, and releasing the hold then gives true.
    if (async_ && !async_->isDone()) async_->allowSceneActivation = allowActivation_ && !activationHeld_;
}

void LoadAsyncManager::CancelLoad() {
    // The routine has to stop first: its loop reads async_ every frame, and async_ is reset below.
    StopAllRoutines();
    onLoadAsyncEvent_.clear();
    if (!async_) return;
    if (completedToken_) async_->completed.Remove(completedToken_);
    completedToken_ = 0;
    engine::Application::Current().Scenes().CancelLoad(*async_);
    async_.reset();
    isDone_ = false;
}

void LoadAsyncManager::Report(float progress, bool isDone, engine::Scene* scene) {
    // Iterates over a copy, so a callback may add or clear callbacks, or cancel the load, without
    // breaking the loop.
    const auto callbacks = onLoadAsyncEvent_;
    for (const auto& callback : callbacks) callback(progress, isDone, scene);
}

engine::Routine LoadAsyncManager::LoadScene(int sceneIndex) {
    co_await engine::NextFrame{};
    isDone_ = false;
    scene_ = nullptr;
    async_ = engine::Application::Current().Scenes().LoadSceneAsync(sceneIndex);
    if (!async_) {
        isDone_ = true;
        Report(0.0f, false, nullptr);
        co_return;
    }
    // Brings in flags set before the operation existed, as when the splash disallows activation
    // right after asking for the load.
    ApplyActivation();
    completedToken_ = async_->completed.Add([this](engine::AsyncOperation& op) { OnCompleted(op); });
    // OnCompleted sets isDone_ and sends the last report itself, so the loop just ends.
    while (!isDone_) {
        Report(async_->progress(), false, nullptr);
        co_await engine::NextFrame{};
    }
}

void LoadAsyncManager::OnCompleted(engine::AsyncOperation& operation) {
    isDone_ = true;
    Report(operation.progress(), operation.isDone(), operation.failed() ? nullptr : scene_);
    scene_ = nullptr;
}

}  // namespace ZarvoGame::Managers
