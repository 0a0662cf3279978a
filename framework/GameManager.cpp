/*
 * Sets the target frame rate and pauses the game through the engine's time scale. Start has to run
 * before the first ResumeGame, because until then defaultTimeScale_ is 0 and resuming would leave
 * time stopped.
 */
#include "framework/GameManager.h"

#include "platform/time/Time.h"
#include "platform/ui/UiEventDispatcher.h"

namespace ZarvoGame::Managers {

RS_DEFINE(GameManager, "ZarvoGame.Managers") {
    RegisterSingletonFields(type);
    type.Method("PauseGame", &GameManager::PauseGame).Method("ResumeGame", &GameManager::ResumeGame);
}

void GameManager::Awake() {
    // Two dispatchers means a scene brought its own beside ours: the second goes.
    const auto dispatchers = engine::SceneObject::FindObjectsOfType<engine::UiEventDispatcher>();
    if (dispatchers.size() == 2) engine::Object::Destroy(&dispatchers[1]->GetSceneObject());
    RegisterInstance();
}

void GameManager::Start() {
    engine::Time::SetTargetFrameRate(60);
    defaultTimeScale_ = engine::Time::timeScale();
}

void GameManager::PauseGame() {
    engine::Time::SetTimeScale(0.0f);
}

void GameManager::ResumeGame() {
    engine::Time::SetTimeScale(defaultTimeScale_);
}

bool GameManager::IsPaused() const {
    // Read from the time scale itself, so a scale of 0 set by other code counts as paused too.
    return engine::Time::timeScale() == 0.0f;
}

}  // namespace ZarvoGame::Managers
