/*
 * Copies the target's position onto this object late in each frame and leaves its own rotation
 * alone, so the rig follows without turning. Start fills an empty target once, from the current
 * level's player if there is one.
 */
#include "runner/TopViewFollower.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "runner/Player.h"
#include "runner/RunnerLevel.h"

namespace Game::Scripts::Play::ThirdPerson {

RS_DEFINE(TopViewFollower, "Game.Scripts.Play.ThirdPerson") {
    type.Field("target", &TopViewFollower::target);
}

void TopViewFollower::Start() {
    if (target) return;
    const LevelManagement::Level* level = RunnerLevel::Current();
    if (Player* player = level ? level->player() : nullptr) target = &player->GetTransform();
}

void TopViewFollower::LateUpdate() {
    if (const engine::Transform* followed = target.Get()) GetTransform().SetPosition(followed->position());
}

}  // namespace Game::Scripts::Play::ThirdPerson
