/*
 * Adds two fields to the state report, each as a callback that looks its objects up afresh
 * whenever it runs, so no pointer is kept from one report to the next. The runner callback goes
 * from the level manager to its current level to that level's player, and the third-person one
 * searches for the movement component.
 */
#include "RunnerStateDump.h"

#include "StateDump.h"
#include "level/LevelManager.h"
#include "platform/base/EnumReflection.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/Animator.h"
#include "runner/CollectibleManager.h"
#include "runner/MoveParent.h"
#include "runner/Player.h"
#include "runner/ThirdPersonMovement.h"
#include "runner/UnitHealth.h"

namespace ringshot {

using Game::Scripts::LevelManagement::Level;
using Game::Scripts::LevelManagement::LevelManager;

void AddRunnerStateSection() {
    // The return type is spelled out because the body returns both nullptr, which becomes JSON
    // null, and a json object.
    StateDump::Add("runner", []() -> nlohmann::json {
        LevelManager* manager = engine::SceneObject::FindObjectOfType<LevelManager>(true);
        Level* level = manager ? manager->CurrentLevel() : nullptr;
        Game::Scripts::Play::Player* player = level ? level->player() : nullptr;
        if (!player) return nullptr;
        nlohmann::json runner = nlohmann::json::object();
        const auto* rig = player->GetComponentInParent<Game::Scripts::Play::MoveParent>();
        const engine::SplineFollower* follower = rig ? rig->followingController() : nullptr;
        // How far the character got: the rig's place on the track (the follower runs ahead of
        // it, and on after the level ends).
        const engine::SplinePath* path = follower ? follower->path.Get() : nullptr;
        // A missing rig, follower or path reads as 0. `path` can only be set when `rig` is, so the
        // rig is not checked again here.
        runner["distance"] = path ? path->NearestDistance(rig->GetTransform().position()) : 0.0f;
        const auto* health = player->GetComponent<ZarvoGame::UIElements::UnitHealth>();
        // The UnitHealth component wins when there is one; the player's own HP is only the
        // fallback.
        runner["health"] = health ? health->HP : player->HP;
        using Game::Scripts::Play::Collectibles::CollectibleManager;
        auto* coins = engine::SceneObject::FindObjectOfType<CollectibleManager>(true);
        runner["coins"] = coins ? static_cast<int>(coins->GetCollectibleType1Amount()) : 0;
        runner["state"] = std::string(engine::EnumInfo<Level::State>::Name(level->state));
        return runner;
    });
    StateDump::Add("thirdPerson", []() -> nlohmann::json {
        using Game::Scripts::Play::ThirdPerson::ThirdPersonMovement;
        auto* hero = engine::SceneObject::FindObjectOfType<ThirdPersonMovement>();
        if (!hero) return nullptr;
        const glm::vec3 at = hero->GetTransform().position();
        // "velocityZ" joins this object only when the hero has an animator, so a reader must allow
        // for the key being absent.
        nlohmann::json state{{"position", {at.x, at.y, at.z}}, {"yaw", hero->GetTransform().eulerAngles().y}};
        if (const engine::Animator* animator = hero->animator.Get())
            state["velocityZ"] = animator->GetFloat(ThirdPersonMovement::kVelocityZ);
        return state;
    });
}

}  // namespace ringshot
