#include "level/Level.h"

#include "level/LevelManager.h"
#include "platform/core/TypeBuilder.h"

namespace Game::Scripts::LevelManagement {

RS_DEFINE(Level, "Game.Scripts.LevelManagement") {
    type.Field("levelEvents", &Level::levelEvents)
        .Field("hasLevelBeforeSuccess", &Level::hasLevelBeforeSuccess)
        .Field("hasLevelBeforeFail", &Level::hasLevelBeforeFail)
        .Field("state", &Level::state)
        .Method("OnFirstTouch", &Level::OnFirstTouch)
        .Method("OnLevelBeforeSuccess", &Level::OnLevelBeforeSuccess)
        .Method("OnLevelBeforeFail", &Level::OnLevelBeforeFail);
}

bool Level::IsFinished() const {
    return state == State::BeforeSuccess || state == State::Succeed || state == State::BeforeFail ||
           state == State::Failed;
}

void Level::Start() {
    state = State::NotLoaded;
    state = State::Loaded;
    LevelEvents::Raise(levelEvents.onLevelLoad);
}

void Level::OnFirstTouch() {
    if (state != State::Loaded) return;
    state = State::Started;
    LevelEvents::Raise(levelEvents.onLevelStart);
}

void Level::OnLevelBeforeSuccess() {
    LevelManager::Instance()->SuccessCurrentLevel();
}

void Level::OnLevelBeforeFail() {
    LevelManager::Instance()->FailCurrentLevel();
}

}  // namespace Game::Scripts::LevelManagement
