/*
 * Drives its own transform from the live virtual camera's pose. LateUpdate notices a change of
 * camera and has StartBlend store the starting pose; the target is read again every frame, so an
 * ease also follows a camera that is moving.
 */
#include "platform/scene/CameraBrain.h"

#include "platform/core/TypeBuilder.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace engine {

RS_DEFINE(CameraBrain, "engine") {
    type.Field("blendTime", &CameraBrain::blendTime);
}

void CameraBrain::StartBlend() {
    // Blend from wherever the main camera is now, so a switch during a blend stays smooth.
    blendFromPosition_ = GetTransform().position();
    blendFromRotation_ = GetTransform().rotation();
    blendElapsed_ = 0.0f;
    // With a blendTime of 0 or less the flag stays off, so LateUpdate snaps to the target and
    // never divides by it.
    blending_ = blendTime > 0.0f;
}

void CameraBrain::LateUpdate() {
    VirtualCamera* live = VirtualCamera::Live();
    if (!live) return;
    if (live != live_.Get()) {
        if (hadCamera_) StartBlend();  // the first camera is taken at once
        live_ = live;
        hadCamera_ = true;
    }

    const glm::vec3 targetPosition = live->PosePosition();
    const glm::quat targetRotation = live->PoseRotation();
    if (!blending_) {
        GetTransform().SetPositionAndRotation(targetPosition, targetRotation);
        return;
    }

    blendElapsed_ += Time::deltaTime();
    const float t = std::clamp(blendElapsed_ / blendTime, 0.0f, 1.0f);
    // Smoothstep, flat at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.156.
    const float eased = t * t * (3.0f - 2.0f * t);
    if (t >= 1.0f) blending_ = false;
    GetTransform().SetPositionAndRotation(glm::mix(blendFromPosition_, targetPosition, eased),
                                          glm::slerp(blendFromRotation_, targetRotation, eased));
}

}  // namespace engine
