#pragma once
// The root component of a level template: a state machine from loaded to succeeded or failed,
// announced on the level's channels.

#include "level/LevelEvents.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

namespace Game::Scripts::LevelManagement {

class Level : public engine::Behaviour {
    RS_OBJECT(Level, engine::Behaviour)
public:
    enum class State : int {
        NotLoaded = 0,
        Loaded = 1,
        Started = 2,
        BeforeSuccess = 3,
        Succeed = 4,
        BeforeFail = 5,
        Failed = 6
    };

    LevelEvents levelEvents;
    bool hasLevelBeforeSuccess = true;
    bool hasLevelBeforeFail = true;
    State state = State::NotLoaded;

    /// True from the before-success or before-fail stage on.
    bool IsFinished() const;

    void Start() override;
    /// First of its level's components: the level is Loaded before anything in it can end it
    /// (a level restored with every brick broken is won by its bricks' own set-up).
    int ExecutionOrder() const override { return -70; }
    /// Bound to the first-touch channel: starts play when the level is waiting for it.
    void OnFirstTouch();
    /// Ends the before-success stage.
    void OnLevelBeforeSuccess();
    /// Ends the before-fail stage.
    void OnLevelBeforeFail();
};

}  // namespace Game::Scripts::LevelManagement
