#pragma once
// A virtual camera: a pose the main camera can take (a followed target plus an offset, aimed
// at an optional look target, with a seeded shake). The CameraBrain on the main camera shows
// the enabled virtual camera with the highest priority.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace engine {

class VirtualCamera : public Behaviour {
    RS_OBJECT(VirtualCamera, Behaviour)
public:
    /// The enabled camera with the highest priority is live.
    int priority = 10;
    /// Followed target; without one the camera's own position is used.
    Ref<Transform> follow;
    /// Camera position relative to the followed target, in world axes (or the target's, below).
    glm::vec3 followOffset{0.0f};
    /// Turns the offset with the target's heading (about world up only), so a camera behind a
    /// runner stays behind it through the curves.
    bool offsetInTargetHeading = false;
    /// Aim target; without one the camera's own rotation is used.
    Ref<Transform> lookAt;
    /// Shake size, in noiseScale units; 0 leaves the pose exact.
    float amplitudeGain = 0.0f;
    /// Scene units of shake per unit of amplitude gain (a noise profile's size).
    float noiseScale = 1.0f;
    /// Shake speed in cycles per second of game time.
    float frequencyGain = 0.0f;
    /// Seed of the shake pattern, so two cameras do not shake in step.
    int noiseSeed = 0;

    /// The enabled virtual cameras, oldest enabling first.
    static std::vector<VirtualCamera*> All();
    /// The enabled camera with the highest priority (ties: the most recently enabled), or null.
    static VirtualCamera* Live();

    /// Where the main camera goes while this camera is live, shake included.
    glm::vec3 PosePosition() const;
    /// How the main camera is turned while this camera is live.
    glm::quat PoseRotation() const;
    /// The shake added to the position at game time `time`.
    glm::vec3 NoiseOffset(float time) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<Ref<VirtualCamera>>& Enabled();
};

}  // namespace engine
