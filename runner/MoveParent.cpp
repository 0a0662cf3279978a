/*
 * Finds the spline follower in Start, sets its speed and holds it paused until the level runs.
 * From then on Update keeps it playing and moves this rig after it. If no follower was found,
 * Update does nothing.
 */
#include "runner/MoveParent.h"

#include "framework/GameSettings.h"
#include "platform/base/Log.h"
#include "platform/core/TypeBuilder.h"
#include "runner/RunnerLevel.h"

#include <algorithm>

namespace Game::Scripts::Play {

RS_DEFINE(MoveParent, "Game.Scripts.Play") {}

void MoveParent::Start() {
    // The level's own follower first: an object of a level being replaced may still be found.
    engine::SceneObject* found = nullptr;
    GetTransform().root().GetSceneObject().VisitPreOrderUntil([&](engine::SceneObject& object) {
        if (object.activeInHierarchy() && object.CompareTag(kFollowerTag)) found = &object;
        // Returning false ends the walk at the first active match.
        return found == nullptr;
    });
    if (!found) found = engine::SceneObject::FindWithTag(kFollowerTag);
    followingObject_ = found;
    engine::SplineFollower* follower = found ? found->GetComponent<engine::SplineFollower>() : nullptr;
    followingController_ = follower;
    if (!follower) {
        engine::Log::Warning(
            "MoveParent on \"{}\": no object tagged \"{}\" with a spline follower; the rig stands still",
            GetSceneObject().Name(), kFollowerTag);
        return;
    }
    // Without settings the follower keeps the speed it already has.
    if (const auto* settings = Game::Settings::GameSettings::Current())
        follower->speed = settings->followerSpeed;
    follower->Pause();
}

void MoveParent::Update() {
    if (!RunnerLevel::IsRunning()) return;
    engine::SplineFollower* follower = followingController_.Get();
    if (!follower) return;
    follower->Play();
    RunInfinite();
}

void MoveParent::RunInfinite() {
    const engine::SceneObject* object = followingObject_.Get();
    if (!object) return;
    const auto* settings = Game::Settings::GameSettings::Current();
    // The fraction applies per frame: at 0.1 a gap of 10 shrinks to 9, then 8.1. At 1 the rig
    // snaps to the follower; at 0, also the value without settings, it only turns.
    const float t = std::clamp(settings ? settings->relativeFollowDelay : 0.0f, 0.0f, 1.0f);
    engine::Transform& transform = GetTransform();
    const engine::Transform& target = object->GetTransform();
    // Both positions are local, so rig and follower need parents that share the same space,
    // whereas the rotation below is copied in full without easing.
    transform.SetLocalPosition(transform.localPosition() +
                               (target.localPosition() - transform.localPosition()) * t);
    transform.SetRotation(target.rotation());
}

}  // namespace Game::Scripts::Play
