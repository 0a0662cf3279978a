#pragma once
// A weak handle to a running tween. Copies name the same tween. Once the tween has completed
// or was killed (or its target was destroyed) every query reads "inactive" and every call does
// nothing, so keeping a handle around is always safe.
//
//   hitTweener = Tweens::Scale(body, endScale, doTime).SetEase(Ease::OutBack).OnComplete([this] {
//   ResetScale(); }); if (hitTweener.IsActive()) hitTweener.Kill();
//
// Settings (SetEase, SetDelay, SetRelative...) belong right after creation, in the same
// frame: the tween reads its start value on its first step past the delay.

#include "platform/tween/Easing.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenId.h"

#include <functional>

namespace engine {

class Object;
class TweenState;

class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;
    explicit Tween(TweenId id) : id_(id) {}

    TweenId id() const { return id_; }
    /// True when the handle was given a tween, dead or alive.
    bool IsSet() const { return !id_.IsNull(); }
    /// True while the tween exists: not yet completed, killed or stopped by its target's destruction.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// One pass (false) or all passes with the delay (true; infinite for endless loops); 0 when inactive.
    float Duration(bool includeLoops = true) const;
    /// Seconds played past the delay (within the current pass when `includeLoops` is false).
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    Tween& SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot);
    /// Seconds before the tween starts (once, not between passes).
    Tween& SetDelay(float seconds);
    /// `loops` passes (-1: forever) of the given kind.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// The end value becomes a change from the start value.
    Tween& SetRelative(bool relative = true);
    /// True: advance with the unscaled frame time, so the tween runs while the game is paused.
    Tween& SetUpdate(bool unscaled);
    /// The object whose destruction stops the tween silently and that KillTweensOf finds it by
    /// (transform tweens have their transform already).
    Tween& SetTarget(Object* target);
    /// Also stop silently when `link` is destroyed (the component whose callbacks the tween runs).
    Tween& SetLink(Object* link);
    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    /// After each finished pass.
    Tween& OnStepComplete(Callback callback);
    /// Once, when the last pass ends (also through Complete() or Kill(true)); never after a plain Kill.
    Tween& OnComplete(Callback callback);

    /// Stops the tween; with `complete` it first jumps to its end value and runs OnComplete.
    void Kill(bool complete = false);
    /// Jumps to the end value, runs OnComplete and ends the tween. Endless loops end after the current pass.
    void Complete();
    void Pause();
    void Play();
    /// Puts the tween `seconds` past its delay (callbacks of passes crossed forward run); pauses it unless
    /// `andPlay`.
    void Goto(float seconds, bool andPlay = false);

    bool operator==(const Tween& other) const { return id_ == other.id_; }

protected:
    /// The live tween, or null.
    TweenState* State() const;
    /// The live tween when `what` may still be changed on it (not inside a sequence), or null (logged).
    TweenState* Controllable(const char* what) const;

    TweenId id_;
};

}  // namespace engine
