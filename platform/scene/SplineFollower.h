#pragma once
// Moves its object along a SplinePath at a steady speed, facing the direction of travel (world
// up kept up). It plays, pauses, and at the end of an open path loops or stops.

#include "platform/content/Callbacks.h"
#include "platform/content/NoPayload.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SplinePath.h"

#include <cstdint>

namespace engine {

class SplineFollower : public Behaviour {
    RS_OBJECT(SplineFollower, Behaviour)
public:
    enum class EndMode : std::int32_t {
        /// Starts again from the beginning.
        Loop = 0,
        /// Stays at the end and stops playing.
        Stop = 1
    };

    Ref<SplinePath> path;
    /// Units per second along the path.
    float speed = 5.0f;
    /// How far along the path the object is, units from the start.
    float distance = 0.0f;
    bool playOnAwake = true;
    EndMode endMode = EndMode::Stop;
    /// Called once when a Stop follower reaches the end.
    Callbacks<NoPayload> onEndReached;

    void Play() { playing_ = true; }
    void Pause() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    /// Sets the distance and moves there at once.
    void SetDistance(float newDistance);
    /// Puts the object at the path's point for the current distance.
    void ApplyPose();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool playing_ = false;
    bool warnedNoPath_ = false;
};

}  // namespace engine
