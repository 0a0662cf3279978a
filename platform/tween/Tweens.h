#pragma once
// Making tweens. Each call starts a tween at once (it first moves on the next advance, after
// this frame's Update) and returns its handle for settings and callbacks. The default ease is
// OutQuad (Linear for punches, shakes, typing and sequences). Transform tweens are bound to
// their transform: when it is destroyed they stop without calling back. A missing transform
// gives an empty handle and a warning.
//
// Index: transform moves and scales · rotations · jump · punch and shake · any value
// (To, ColorTo, Fade) · typing · sequences and delayed calls · killing and queries.

#include "platform/base/Color.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class Object;
class Transform;

class Tweens {
public:
    // Transform moves and scales (end values; SetRelative makes them changes).
    static Tween Scale(Transform* transform, const glm::vec3& end, float duration);
    static Tween Scale(Transform* transform, float end, float duration);
    static Tween Move(Transform* transform, const glm::vec3& end, float duration, bool snapping = false);
    static Tween MoveX(Transform* transform, float end, float duration, bool snapping = false);
    static Tween MoveY(Transform* transform, float end, float duration, bool snapping = false);
    static Tween MoveZ(Transform* transform, float end, float duration, bool snapping = false);
    static Tween LocalMove(Transform* transform, const glm::vec3& end, float duration, bool snapping = false);
    static Tween LocalMoveX(Transform* transform, float end, float duration, bool snapping = false);
    static Tween LocalMoveY(Transform* transform, float end, float duration, bool snapping = false);
    static Tween LocalMoveZ(Transform* transform, float end, float duration, bool snapping = false);

    // Rotations to Euler angles (degrees).
    static Tween Rotate(Transform* transform, const glm::vec3& euler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* transform, const glm::vec3& euler, float duration,
                             RotateMode mode = RotateMode::Fast);

    /// Moves the world position to `end` in `jumps` arcs of height `power`.
    static Tween Jump(Transform* transform, const glm::vec3& end, float power, int jumps, float duration,
                      bool snapping = false);
    static Tween LocalJump(Transform* transform, const glm::vec3& end, float power, int jumps, float duration,
                           bool snapping = false);

    /// Punches the local scale by `punch` and swings back to where it was (see OffsetPaths::Punch).
    static Tween PunchScale(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    /// Punches the local position by `punch` and swings back.
    static Tween PunchPosition(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f, bool snapping = false);
    /// Shakes the local position (a camera's too) by up to `strength` and returns it to its start.
    /// Directions come from engine::Random, so a seeded run repeats the shake.
    static Tween ShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Transform* transform, float duration, const glm::vec3& strength,
                               int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                               bool fadeOut = true);

    // Any value through a getter and a setter; bind it to an object with SetTarget.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                    const glm::vec3& end, float duration);
    /// Colour of anything with a colour getter and setter.
    static Tween ColorTo(std::function<Color()> getter, std::function<void(const Color&)> setter,
                         const Color& end, float duration);
    /// Alpha only of such a colour.
    static Tween Fade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
                      float duration);

    /// Types `text` in through `setter` over `duration` (rich-text tags come in whole).
    static Tween TypeText(std::function<void(const std::string&)> setter, std::string text, float duration,
                          bool richText = true);

    static Sequence NewSequence();
    /// Calls `callback` after `delay` seconds (of real time with `unscaled`).
    static Tween DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);

    /// Kills every top-level tween whose target is `target` (a transform for transform tweens);
    /// with `complete` each jumps to its end and runs OnComplete first. Returns how many.
    static int KillTweensOf(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    /// Top-level tweens now running (a sequence counts once).
    static std::size_t ActiveCount();
};

}  // namespace engine
