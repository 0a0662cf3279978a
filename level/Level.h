#pragma once
// The root component of a level template: a state machine from loaded to succeeded or failed,
// announced on the level's channels.

#include "level/LevelEvents.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace Game::Scripts::Play {
class Player;
}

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
    /// The runner character found in the level before its first frame, or null. The level flow
    /// sits below the runner kit and finds the type by name, so the cast happens in the caller,
    /// who knows the type.
    template <typename P = Game::Scripts::Play::Player>
    P* player() const {
        return static_cast<P*>(player_.Get());
    }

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

    /// The full type name the runner character is found by.
    static constexpr const char* kPlayerTypeName = "Game.Scripts.Play.Player";

private:
    /// The first active runner character on the level root or below it.
    engine::Behaviour* FindPlayer() const;

    engine::Ref<engine::Behaviour> player_;
};

}  // namespace Game::Scripts::LevelManagement
