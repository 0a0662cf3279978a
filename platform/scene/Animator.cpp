/*
 * Plays one clip at a time on the object's scale and position, and poses the object from named
 * float parameters. Awake stores the rest pose that offsets, leans and bobs are added to, so it
 * has to run before the rest. SetTrigger selects a clip by index in playing_, where -1 means none,
 * and Update advances it until it ends and its callbacks fire. The float drives run first in
 * Update, and leave the position alone while a clip plays.
 */
#include "platform/scene/Animator.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AnimatorClip::Describe(RecordFields<AnimatorClip>& r) {
    r.Field("trigger", &AnimatorClip::trigger)
        .Field("duration", &AnimatorClip::duration)
        .Field("scaleFrom", &AnimatorClip::scaleFrom)
        .Field("scaleTo", &AnimatorClip::scaleTo)
        .Field("offsetFrom", &AnimatorClip::offsetFrom)
        .Field("offsetTo", &AnimatorClip::offsetTo)
        .Field("overshoot", &AnimatorClip::overshoot)
        .Field("onFinished", &AnimatorClip::onFinished);
}

void AnimatorFloatDrive::Describe(RecordFields<AnimatorFloatDrive>& r) {
    r.Field("parameter", &AnimatorFloatDrive::parameter)
        .Field("leanDegrees", &AnimatorFloatDrive::leanDegrees)
        .Field("bobHeight", &AnimatorFloatDrive::bobHeight)
        .Field("bobFrequency", &AnimatorFloatDrive::bobFrequency);
}

RS_DEFINE(Animator, "engine") {
    type.Field("clips", &Animator::clips)
        .Field("floatDrives", &Animator::floatDrives)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Method("SetTrigger", &Animator::SetTrigger);
}

void Animator::Awake() {
    restPosition_ = GetTransform().localPosition();
    restRotation_ = GetTransform().localRotation();
}

// Contributions of several drives add up, but the hop frequency comes from the one with the
// largest absolute value; on a tie the earlier wins. Lean keeps the sign of the value, while bob
// uses its size, so moving backwards hops as well.
void Animator::ApplyFloatDrives() {
    glm::vec3 lean(0.0f);
    float bob = 0.0f, frequency = 0.0f, strength = 0.0f;
    for (const AnimatorFloatDrive& drive : floatDrives) {
        const float value = GetFloat(drive.parameter);
        lean += drive.leanDegrees * value;
        bob += drive.bobHeight * std::abs(value);
        if (std::abs(value) > strength) {
            strength = std::abs(value);
            frequency = drive.bobFrequency;
        }
    }
    // The phase is accumulated, so a change of frequency doesn't make the hop jump. One phase unit
    // is half a sine wave, one hop: at 0.5 the object is at the top. With all values at 0 the
    // phase stands still.
    gaitPhase_ = std::fmod(
        gaitPhase_ + frequency * (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()), 1.0f);
    Transform& transform = GetTransform();
    transform.SetLocalRotation(restRotation_ * Transform::FromEuler(lean));
    // A clip that moves the object owns its position while it plays.
    if (playing_ < 0)
        transform.SetLocalPosition(restPosition_ +
                                   glm::vec3(0.0f, bob * std::abs(std::sin(gaitPhase_ * 3.14159265f)), 0.0f));
}

void Animator::SetTrigger(const std::string& name) {
    // The first clip with the name wins. Triggering the playing clip again restarts it.
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].trigger != name) continue;
        playing_ = static_cast<int>(i);
        elapsed_ = 0.0f;
        // Shows the starting pose at once instead of waiting for the next Update.
        Apply(clips[i], 0.0f);
        return;
    }
}

const std::string& Animator::CurrentTrigger() const {
    // Returned by reference, so the empty name has to outlive the call.
    static const std::string none;
    return playing_ >= 0 ? clips[static_cast<std::size_t>(playing_)].trigger : none;
}

void Animator::SetFloat(const std::string& name, float value) {
    floats_[name] = value;
}

void Animator::SetFloat(const std::string& name, float value, float dampTime, float deltaTime) {
    float& current = floats_[name];
    if (dampTime <= 0.0f) {
        current = value;
        return;
    }
    // The exponential makes the result independent of the frame rate for a steady target. With
    // dampTime 0.2 and deltaTime 0.05 the factor is 1 - exp(-1), about 0.63; after the full 0.2
    // seconds about 98% of the gap is closed.
    current += (value - current) * (1.0f - std::exp(-deltaTime * 4.0f / dampTime));
}

// Looks up without inserting; a parameter never set reads as 0.
float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Animator::Apply(const AnimatorClip& clip, float t) {
    float eased = 1.0f - (1.0f - t) * (1.0f - t);  // ease out
    if (clip.overshoot) {
        // Starts at 0 and ends at 1 but passes it on the way: at t = 0.5 eased is about 1.09, and
        // mix then goes beyond the target. The plain curve gives 0.75 there.
        const float c1 = 1.70158f, c3 = c1 + 1.0f, u = t - 1.0f;
        eased = 1.0f + c3 * u * u * u + c1 * u * u;
    }
    Transform& transform = GetTransform();
    transform.SetLocalScale(glm::mix(clip.scaleFrom, clip.scaleTo, eased));
    transform.SetLocalPosition(restPosition_ + glm::mix(clip.offsetFrom, clip.offsetTo, eased));
}

void Animator::Update() {
    if (!floatDrives.empty()) ApplyFloatDrives();
    if (playing_ < 0) return;
    elapsed_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    const AnimatorClip& clip = clips[static_cast<std::size_t>(playing_)];
    // A duration of zero or less finishes on the first Update, without a division by zero.
    const float t = clip.duration > 0.0f ? std::min(1.0f, elapsed_ / clip.duration) : 1.0f;
    Apply(clip, t);
    if (t < 1.0f) return;
    const int finished = playing_;
    // Cleared before the callbacks, so one of them can start the next clip with SetTrigger and
    // have it kept.
    playing_ = -1;
    clips[static_cast<std::size_t>(finished)].onFinished.Invoke(NoPayload{});
}

}  // namespace engine
