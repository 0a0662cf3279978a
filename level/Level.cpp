/*
 * Takes a level from loading to the start of play and passes its end on to LevelManager. Start
 * finds the runner character, marks the level Loaded and announces it; the first touch then moves
 * it to Started. The two before-end handlers change no state themselves but call LevelManager.
 */
#include "level/Level.h"

#include "level/LevelManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"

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

engine::Behaviour* Level::FindPlayer() const {
    const engine::TypeInfo* playerType = engine::TypeRegistry::Find(kPlayerTypeName);
    if (!playerType) return nullptr;  // a build without the runner kit
    engine::Behaviour* found = nullptr;
    // The visit needs a non-const object, though nothing is changed. The visitor returns true to
    // go on and false to stop at the first match.
    const_cast<engine::SceneObject&>(GetSceneObject()).VisitPreOrderUntil([&](engine::SceneObject& object) {
        if (!object.activeInHierarchy()) return true;
        for (const auto& component : object.components()) {
            // Every object of a level without one is looked at: no type check per component.
            engine::Behaviour* behaviour = component->AsBehaviour();
            if (behaviour && behaviour->enabled() && behaviour->GetType().IsA(*playerType)) {
                found = behaviour;
                return false;
            }
        }
        return true;
    });
    return found;
}

void Level::Start() {
    state = State::NotLoaded;
    // The player is looked up and the state set before the channel is raised, so listeners find
    // both ready.
    player_ = FindPlayer();
    state = State::Loaded;
    LevelEvents::Raise(levelEvents.onLevelLoad);
}

void Level::OnFirstTouch() {
    // Later touches, or one before loading, are ignored, so onLevelStart is raised once per load.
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
