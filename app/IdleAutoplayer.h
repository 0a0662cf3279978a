#pragma once
// --autoplay in the idle world: steers the player's joystick between the producers' outputs,
// the forge's inputs and output, and the next place slot that is open for payment.

#include "SceneSearchCache.h"
#include "platform/core/EngineSystem.h"

#include <glm/glm.hpp>

namespace ZarvoGame::IdleSystem::Objects {
class IdlePlayer;
}

namespace ringshot {

class IdleAutoplayer : public engine::EngineSystem {
public:
    /// Closer than this to a target's centre, the player stands still.
    static constexpr float kArrivedDistance = 0.5f;

    void PollInput() override;
    int SystemOrder() const override { return -1100; }

private:
    ZarvoGame::IdleSystem::Objects::IdlePlayer* Player();
    /// Where the player should go now; nothing when it should stay.
    bool ChooseTarget(ZarvoGame::IdleSystem::Objects::IdlePlayer& player, glm::vec3& target);

    SceneSearchCache<ZarvoGame::IdleSystem::Objects::IdlePlayer> player_;
};

}  // namespace ringshot
