/*
 * Advances `distance` by `speed` times the frame time while playing, then poses the object from
 * the path's sample at that distance. Update settles what happens past either end first, so the
 * pose it applies comes from a wrapped or clamped distance. Start and SetDistance go straight to
 * ApplyPose, so they also move a paused follower.
 */
#include "platform/scene/SplineFollower.h"

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Time.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

RS_DEFINE(SplineFollower, "engine") {
    type.Field("path", &SplineFollower::path)
        .Field("speed", &SplineFollower::speed)
        .Field("distance", &SplineFollower::distance)
        .Field("playOnAwake", &SplineFollower::playOnAwake)
        .Field("endMode", &SplineFollower::endMode)
        .Field("onEndReached", &SplineFollower::onEndReached)
        .Method("Play", &SplineFollower::Play)
        .Method("Pause", &SplineFollower::Pause);
}

void SplineFollower::Awake() {
    playing_ = playOnAwake;
}

void SplineFollower::Start() {
    ApplyPose();
}

void SplineFollower::SetDistance(float newDistance) {
    distance = newDistance;
    ApplyPose();
}

void SplineFollower::ApplyPose() {
    const SplinePath* route = path.Get();
    if (!route) {
        // The flag is not reset, so a follower logs this once although Update comes here each
        // frame while the path is missing.
        if (!warnedNoPath_) {
            warnedNoPath_ = true;
            Log::Warning("SplineFollower \"{}\": no path to follow; it stands still",
                         GetSceneObject().Name());
        }
        return;
    }
    if (!route->IsValid()) return;  // the path reports itself
    const SplineSample sample = route->Sample(distance);
    GetTransform().SetPositionAndRotation(sample.position,
                                          glm::quatLookAtLH(sample.tangent, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void SplineFollower::Update() {
    if (!playing_) return;
    const SplinePath* route = path.Get();
    if (!route || !route->IsValid()) {
        ApplyPose();  // reports a missing path once
        return;
    }
    const float length = route->Length();
    distance += speed * Time::deltaTime();
    if (distance >= length || distance < 0.0f) {
        if (route->closed || endMode == EndMode::Loop) {
            // With length 10, a distance of 10.5 wraps to 0.5. fmod keeps the sign, so -0.5 stays
            // -0.5 and the next line makes it 9.5. A zero length would give NaN.
            distance = length > 0.0f ? std::fmod(distance, length) : 0.0f;
            if (distance < 0.0f) distance += length;
        } else {
            distance = distance < 0.0f ? 0.0f : length;
            // Cleared before the callback runs, so a handler that calls Play() keeps its effect.
            // Running backwards past 0 ends here too.
            playing_ = false;
            ApplyPose();
            onEndReached.Invoke();
            return;
        }
    }
    ApplyPose();
}

}  // namespace engine
