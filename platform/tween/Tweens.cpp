/*
 * Builds tweens from plain arguments and hands them to the manager. Each factory checks its input,
 * creates the driver for the kind of change and passes it to Launch, which wraps it in a
 * TweenState and returns a handle to the stored tween. Nothing is rendered during creation, so
 * settings made on the handle right afterwards count from the first step. The kill and query calls
 * at the end go straight to the manager.
 */
#include "platform/tween/Tweens.h"

#include "platform/base/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/AlphaDriver.h"
#include "platform/tween/FunctionDriver.h"
#include "platform/tween/JumpDriver.h"
#include "platform/tween/OffsetPathDriver.h"
#include "platform/tween/OffsetPaths.h"
#include "platform/tween/RotationDriver.h"
#include "platform/tween/SequenceTimeline.h"
#include "platform/tween/TextDriver.h"
#include "platform/tween/TransformValueDriver.h"
#include "platform/tween/TweenManager.h"

#include <cmath>

namespace engine {
namespace {

// Negative, infinite and NaN durations become 0 with a warning. The tween is still made and
// reaches its end value in its first step after any delay, so its completion callback still runs.
float CheckedDuration(float duration, const char* kind) {
    if (std::isfinite(duration) && duration >= 0.0f) return duration;
    Log::Warning("Tween: {} duration {} is not a number of seconds; using 0", kind, duration);
    return 0.0f;
}

// Must run before a driver is built, because the factories dereference the transform for its
// constructor. On failure they return an empty handle and add nothing to the manager.
bool CheckTransform(const Transform* transform, const char* kind) {
    if (transform) return true;
    Log::Warning("Tween: {} of a missing transform is ignored", kind);
    return false;
}

// The driver may be null, which leaves a tween that only waits and calls back. The kind is used
// just for the warning text.
Tween Launch(std::unique_ptr<TweenDriver> driver, float duration, const char* kind, Object* target,
             Ease ease = Easing::kDefault) {
    auto state = std::make_unique<TweenState>(std::move(driver), CheckedDuration(duration, kind), ease);
    // The target ties the tween to the object's life: once it is destroyed, the next render ends
    // the tween without callbacks. It is also what KillTweensOf and IsTweening compare.
    if (target) state->SetTarget(target);
    // Instance, unlike Shared, first joins the manager to the running Application, without which
    // nothing would advance the new tween each frame.
    return Tween(TweenManager::Instance().Add(std::move(state)));
}

// Common path of the scale and move factories, which differ in channel, axis mask and snapping.
Tween TransformValue(Transform* transform, TransformChannel channel, const glm::vec3& end, unsigned axes,
                     float duration, bool snapping, const char* kind) {
    if (!CheckTransform(transform, kind)) return {};
    return Launch(std::make_unique<TransformValueDriver>(*transform, channel, end, axes, snapping), duration,
                  kind, transform);
}

// One bit per axis, so masks can be combined: kX | kZ is 0b101.
constexpr unsigned kX = 0b001, kY = 0b010, kZ = 0b100;

}  // namespace

// Scale has no snapping option, so false is passed.
Tween Tweens::Scale(Transform* transform, const glm::vec3& end, float duration) {
    return TransformValue(transform, TransformChannel::LocalScale, end, TransformValueDriver::kAllAxes,
                          duration, false, "Scale");
}

Tween Tweens::Scale(Transform* transform, float end, float duration) {
    return Scale(transform, glm::vec3(end), duration);
}

// Uses the Position channel, while the LocalMove family below uses LocalPosition; the two agree in
// all other arguments.
Tween Tweens::Move(Transform* transform, const glm::vec3& end, float duration, bool snapping) {
    return TransformValue(transform, TransformChannel::Position, end, TransformValueDriver::kAllAxes,
                          duration, snapping, "Move");
}

// The mask names the one component that is meant, and the zeros merely fill the vector. Passing
// kAllAxes with this vector would ask for y and z to go to 0 as well. MoveY, MoveZ and the local
// versions follow the same pattern.
Tween Tweens::MoveX(Transform* transform, float end, float duration, bool snapping) {
    return TransformValue(transform, TransformChannel::Position, glm::vec3(end, 0, 0), kX, duration, snapping,
                          "MoveX");
}

Tween Tweens::MoveY(Transform* transform, float end, float duration, bool snapping) {
    return TransformValue(transform, TransformChannel::Position, glm::vec3(0, end, 0), kY, duration, snapping,
                          "MoveY");
}

Tween Tweens::MoveZ(Transform* transform, float end, float duration, bool snapping) {
    return TransformValue(transform, TransformChannel::Position, glm::vec3(0, 0, end), kZ, duration, snapping,
                          "MoveZ");
}

Tween Tweens::LocalMove(Transform* transform, const glm::vec3& end, float duration, bool snapping) {
    return TransformValue(transform, TransformChannel::LocalPosition, end, TransformValueDriver::kAllAxes,
                          duration, snapping, "LocalMove");
}

Tween Tweens::LocalMoveX(Transform* transform, float end, float duration, bool snapping) {
    return TransformValue(transform, TransformChannel::LocalPosition, glm::vec3(end, 0, 0), kX, duration,
                          snapping, "LocalMoveX");
}

Tween Tweens::LocalMoveY(Transform* transform, float end, float duration, bool snapping) {
    return TransformValue(transform, TransformChannel::LocalPosition, glm::vec3(0, end, 0), kY, duration,
                          snapping, "LocalMoveY");
}

Tween Tweens::LocalMoveZ(Transform* transform, float end, float duration, bool snapping) {
    return TransformValue(transform, TransformChannel::LocalPosition, glm::vec3(0, 0, end), kZ, duration,
                          snapping, "LocalMoveZ");
}

// Rotate and LocalRotate build the same driver and differ in its second argument, false here and
// true for the local one. The angles and the mode are passed on unchecked.
Tween Tweens::Rotate(Transform* transform, const glm::vec3& euler, float duration, RotateMode mode) {
    if (!CheckTransform(transform, "Rotate")) return {};
    return Launch(std::make_unique<RotationDriver>(*transform, false, euler, mode), duration, "Rotate",
                  transform);
}

Tween Tweens::LocalRotate(Transform* transform, const glm::vec3& euler, float duration, RotateMode mode) {
    if (!CheckTransform(transform, "LocalRotate")) return {};
    return Launch(std::make_unique<RotationDriver>(*transform, true, euler, mode), duration, "LocalRotate",
                  transform);
}

// The second driver argument again separates this from LocalJump. Power and the number of jumps
// reach the driver as given; only the transform and the duration are checked here.
Tween Tweens::Jump(Transform* transform, const glm::vec3& end, float power, int jumps, float duration,
                   bool snapping) {
    if (!CheckTransform(transform, "Jump")) return {};
    return Launch(std::make_unique<JumpDriver>(*transform, false, end, power, jumps, snapping), duration,
                  "Jump", transform);
}

Tween Tweens::LocalJump(Transform* transform, const glm::vec3& end, float power, int jumps, float duration,
                        bool snapping) {
    if (!CheckTransform(transform, "LocalJump")) return {};
    return Launch(std::make_unique<JumpDriver>(*transform, true, end, power, jumps, snapping), duration,
                  "LocalJump", transform);
}

Tween Tweens::PunchScale(Transform* transform, const glm::vec3& punch, float duration, int vibrato,
                         float elasticity) {
    if (!CheckTransform(transform, "PunchScale")) return {};
    // Checked before the keys are built, because they are laid out over this duration and must
    // agree with the tween's. Launch checks the corrected value again, which passes without a
    // second warning.
    duration = CheckedDuration(duration, "PunchScale");
    auto keys = OffsetPaths::Punch(punch, duration, vibrato, elasticity);
    // Linear keeps frame.time equal to the real seconds into the pass. Another ease would derive
    // it from eased progress, so that eased 0.8 of 2 seconds would read as 1.6 whatever the clock
    // said.
    return Launch(
        std::make_unique<OffsetPathDriver>(*transform, TransformChannel::LocalScale, std::move(keys), false),
        duration, "PunchScale", transform, Ease::Linear);
}

// Same steps as PunchScale, but on the local position and with optional snapping; the duration
// must likewise be settled before the keys.
Tween Tweens::PunchPosition(Transform* transform, const glm::vec3& punch, float duration, int vibrato,
                            float elasticity, bool snapping) {
    if (!CheckTransform(transform, "PunchPosition")) return {};
    duration = CheckedDuration(duration, "PunchPosition");
    auto keys = OffsetPaths::Punch(punch, duration, vibrato, elasticity);
    return Launch(std::make_unique<OffsetPathDriver>(*transform, TransformChannel::LocalPosition,
                                                     std::move(keys), snapping),
                  duration, "PunchPosition", transform, Ease::Linear);
}

Tween Tweens::ShakePosition(Transform* transform, float duration, float strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    // Spreads one strength over the three axes, so 2 becomes (2, 2, 2). The vector argument
    // selects the other overload, so this does not call itself.
    return ShakePosition(transform, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}

Tween Tweens::ShakePosition(Transform* transform, float duration, const glm::vec3& strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    if (!CheckTransform(transform, "ShakePosition")) return {};
    duration = CheckedDuration(duration, "ShakePosition");
    // The keys are made once, at creation, so later passes of a looping shake replay the same
    // path.
    auto keys = OffsetPaths::Shake(strength, duration, vibrato, randomness, fadeOut);
    return Launch(std::make_unique<OffsetPathDriver>(*transform, TransformChannel::LocalPosition,
                                                     std::move(keys), snapping),
                  duration, "ShakePosition", transform, Ease::Linear);
}

// Launched without a target, so KillTweensOf and IsTweening do not find it by object, and no
// object's destruction stops it. What the getter and setter capture must therefore stay valid for
// as long as the tween can run.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
    // Adapts a setter that takes a float by value to one that takes a const reference.
    auto set = [setter = std::move(setter)](const float& v) {
        // The test has to be inside the lambda: the wrapper is itself callable even when the
        // setter is empty, and calling an empty std::function throws.
        if (setter) setter(v);
    };
    return Launch(std::make_unique<FunctionDriver<float>>(std::move(getter), std::move(set), end), duration,
                  "To", nullptr);
}

// The setter already has the const reference form, so it goes to the driver without a wrapper. As
// with the float version, there is no target.
Tween Tweens::To(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                 const glm::vec3& end, float duration) {
    return Launch(std::make_unique<FunctionDriver<glm::vec3>>(std::move(getter), std::move(setter), end),
                  duration, "To", nullptr);
}

Tween Tweens::ColorTo(std::function<Color()> getter, std::function<void(const Color&)> setter,
                      const Color& end, float duration) {
    return Launch(std::make_unique<FunctionDriver<Color>>(std::move(getter), std::move(setter), end),
                  duration, "ColorTo", nullptr);
}

// Takes the same whole-colour getter and setter as ColorTo, but the end value is a single alpha.
Tween Tweens::Fade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
                   float duration) {
    return Launch(std::make_unique<AlphaDriver>(std::move(getter), std::move(setter), alpha), duration,
                  "Fade", nullptr);
}

// Linear replaces the default ease so that progress grows evenly with time.
Tween Tweens::TypeText(std::function<void(const std::string&)> setter, std::string text, float duration,
                       bool richText) {
    return Launch(std::make_unique<TextDriver>(std::move(setter), std::move(text), richText), duration,
                  "TypeText", nullptr, Ease::Linear);
}

Sequence Tweens::NewSequence() {
    // The duration is 0 because the timeline has no content yet. If it is still 0 at the first
    // advance, with no delay, the sequence completes in that step. The SequenceTimeline driver is
    // also how the manager recognises a sequence when it kills or releases one.
    auto state = std::make_unique<TweenState>(std::make_unique<SequenceTimeline>(), 0.0f, Ease::Linear);
    return Sequence(TweenManager::Instance().Add(std::move(state)));
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    // With no driver and no duration, the tween completes in the first render at or after the
    // delay. With a delay of 1.5 and frames of 0.4 seconds, the callback runs at 1.6.
    Tween tween = Launch(nullptr, 0.0f, "DelayedCall", nullptr);
    // Setting these after Launch is early enough, because the tween is first rendered in a later
    // advance. Even a delay of 0 therefore does not run the callback inside this call.
    tween.SetDelay(delay).SetUpdate(unscaled).OnComplete(std::move(callback));
    return tween;
}

int Tweens::KillTweensOf(const Object* target, bool complete) {
    // Shared is enough for killing and asking. Instance could register the manager with a new
    // Application and clear its tweens on the way, which a mere query must not cause.
    return TweenManager::Shared().KillTweensOf(target, complete);
}

int Tweens::KillAll(bool complete) {
    return TweenManager::Shared().KillAll(complete);
}

bool Tweens::IsTweening(const Object* target) {
    return TweenManager::Shared().IsTweening(target);
}

std::size_t Tweens::ActiveCount() {
    return TweenManager::Shared().ActiveCount();
}

}  // namespace engine
