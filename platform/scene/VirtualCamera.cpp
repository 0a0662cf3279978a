/*
 * Keeps the enabled cameras of each thread in a list ordered by enabling, from which Live picks
 * the winner. The pose is not stored: PosePosition and PoseRotation work it out on each call from
 * the targets and the game time. PoseRotation aims from PosePosition, shake included, so a camera
 * with a look target stays aimed at it while it shakes.
 */
#include "platform/scene/VirtualCamera.h"

#include "platform/core/TypeBuilder.h"
#include "platform/time/Time.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

RS_DEFINE(VirtualCamera, "engine") {
    type.Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("offsetInTargetHeading", &VirtualCamera::offsetInTargetHeading)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("amplitudeGain", &VirtualCamera::amplitudeGain)
        .Field("noiseScale", &VirtualCamera::noiseScale)
        .Field("frequencyGain", &VirtualCamera::frequencyGain)
        .Field("noiseSeed", &VirtualCamera::noiseSeed);
}

namespace {

/// A phase in 0..2π derived from the seed and a channel number (integer hash, no state).
float SeededPhase(int seed, std::uint32_t channel) {
    // Unsigned arithmetic wraps on overflow by definition, so negative seeds are fine and equal
    // inputs give equal phases.
    std::uint32_t h = static_cast<std::uint32_t>(seed) * 0x9E3779B1u + channel * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // A remainder of 2500 gives 0.25 of a turn, or π/2; the largest, 9999, stays just below a full
    // turn.
    return static_cast<float>(h % 10000u) / 10000.0f * glm::two_pi<float>();
}

/// Smooth pseudo-random wave in about -1..1: two sines at an irrational frequency ratio.
float Wave(float cycles, int seed, std::uint32_t axis) {
    // Each axis takes two channels of its own: axis 2 uses 4 and 5, so no two sines share a
    // channel. The peak sum is 1 + 0.5, hence the division by 1.5.
    const float a = std::sin(glm::two_pi<float>() * cycles + SeededPhase(seed, axis * 2));
    const float b = std::sin(glm::two_pi<float>() * cycles * 2.3183f + SeededPhase(seed, axis * 2 + 1));
    return (a + 0.5f * b) / 1.5f;
}

}  // namespace

std::vector<Ref<VirtualCamera>>& VirtualCamera::Enabled() {
    static thread_local std::vector<Ref<VirtualCamera>> enabled;
    return enabled;
}

std::vector<VirtualCamera*> VirtualCamera::All() {
    std::vector<VirtualCamera*> result;
    for (const Ref<VirtualCamera>& camera : Enabled()) {
        if (VirtualCamera* live = camera.Get()) result.push_back(live);
    }
    return result;
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : All()) {
        // >= so that among equal priorities the most recently enabled wins.
        if (!best || camera->priority >= best->priority) best = camera;
    }
    return best;
}

void VirtualCamera::OnEnable() {
    auto& enabled = Enabled();
    // Removing the camera before appending it prevents duplicates and puts it last, the place
    // Live's tie rule relies on. Empty references are dropped in the same pass.
    std::erase_if(enabled, [this](const Ref<VirtualCamera>& c) { return !c || c.Get() == this; });
    enabled.emplace_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<VirtualCamera>& c) { return !c || c.Get() == this; });
}

glm::vec3 VirtualCamera::NoiseOffset(float time) const {
    if (amplitudeGain == 0.0f) return glm::vec3(0.0f);
    // With a frequencyGain of 0 the waves stand still at their phases, so the result is a fixed
    // offset rather than zero.
    const float cycles = time * frequencyGain;
    return amplitudeGain * noiseScale *
           glm::vec3(Wave(cycles, noiseSeed, 0), Wave(cycles, noiseSeed, 1), Wave(cycles, noiseSeed, 2));
}

glm::vec3 VirtualCamera::PosePosition() const {
    const Transform* target = follow.Get();
    glm::vec3 offset = followOffset;
    if (target && offsetInTargetHeading) {
        const glm::vec3 forward = target->forward();
        // Only x and z count, so a target's pitch does not tilt the offset. Facing +X gives a yaw
        // of 90 degrees, which turns (0, 2, -5) into (-5, 2, 0): still behind, at the same height.
        const float yaw = std::atan2(forward.x, forward.z);
        offset = glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * offset;
    }
    const glm::vec3 base = target ? target->position() + offset : GetTransform().position();
    return base + NoiseOffset(Time::time());
}

glm::quat VirtualCamera::PoseRotation() const {
    const Transform* aim = lookAt.Get();
    if (!aim) return GetTransform().rotation();
    const glm::vec3 direction = aim->position() - PosePosition();
    // Closer than a millionth of a unit there is no usable direction, and normalising it could
    // yield NaN.
    if (glm::dot(direction, direction) < 1e-12f) return GetTransform().rotation();
    // Straight up or down has no defined roll against world up; use +Z as the reference then.
    const glm::vec3 dir = glm::normalize(direction);
    // The limit of 0.9999 is reached about 0.8 degrees from vertical.
    const glm::vec3 up = std::abs(dir.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAtLH(dir, up);
}

}  // namespace engine
