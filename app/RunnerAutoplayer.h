#pragma once
// --autoplay in a runner level: one finger held on the screen steers the character, dragging
// it each frame towards the lane that keeps clearest of the hazards ahead and, among the clear
// ones, picks up the most coins. Its first touch starts the level.

#include "level/Level.h"
#include "level/LevelManager.h"
#include "platform/core/Ref.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/Collider.h"
#include "runner/Player.h"

#include <glm/glm.hpp>

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ringshot {

class RunnerAutoplayer {
public:
    explicit RunnerAutoplayer(engine::ScriptedInputSource& input) : input_(input) {}

    /// True while a runner level is loaded (and so this steers instead of the shooter's taps).
    bool Active();
    /// Steers for this frame; lifts the finger once the level is over.
    void Steer();
    /// The lane the character heads for, in units right of the track's middle.
    float targetLane() const { return targetLane_; }

    /// How bad a lane is: overlap with each hazard ahead (nearer ones weigh more), less a bonus
    /// for the coins on it. `hazards` and `coins` are (lateral offset, distance ahead, reach).
    static float LaneCost(float lane, const std::vector<glm::vec3>& hazards,
                          const std::vector<glm::vec3>& coins);

private:
    void Release();
    Game::Scripts::LevelManagement::Level* CurrentLevel();

    engine::ScriptedInputSource& input_;
    engine::Ref<Game::Scripts::Play::Player> player_;
    engine::Ref<Game::Scripts::LevelManagement::Level> level_;  // the player's level
    bool fingerDown_ = false;
    glm::vec2 finger_{0.0f};
    float targetLane_ = 0.0f;
    // Each hazard's sideways place in the last frame, by object slot.
    std::unordered_map<std::uint32_t, float> lastLateral_;
    std::unordered_set<std::uint32_t> seen_;
    struct Watched {
        engine::Ref<engine::Collider> collider;
        bool hazard;
        float distance;  // along the track
        float reach;
    };
    std::vector<Watched> watched_;
};

}  // namespace ringshot
