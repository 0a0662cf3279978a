#pragma once
// One running tween: timing (delay, duration, passes), ease, callbacks and the weak target.
// The manager owns it; game code reaches it only through a Tween handle.
//
// Timing: `position` counts seconds since the tween was created (delay included). Past the
// delay the tween starts: its driver reads the start value. Pass k covers
// [delay + k·duration, delay + (k+1)·duration). Rendering a position writes that moment's
// value and then runs, in this order, OnUpdate, one OnStepComplete per pass finished since
// the last render, and OnComplete once the last pass ends. A callback may kill the tween (or
// destroy its target); nothing runs after that.

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Easing.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenId.h"

#include <functional>
#include <memory>

namespace engine {

class TweenState {
public:
    using Callback = std::function<void()>;

    /// `driver` may be null (a pure delay); a negative duration counts as 0.
    TweenState(std::unique_ptr<TweenDriver> driver, float duration, Ease ease = Easing::kDefault);

    // Settings; they take effect from the next render.
    void SetEase(Ease ease, float overshoot) {
        ease_ = ease;
        overshoot_ = overshoot;
    }
    Ease ease() const { return ease_; }
    void SetDelay(float seconds) { delay_ = seconds > 0.0f ? seconds : 0.0f; }
    float delay() const { return delay_; }
    /// -1 (any negative) loops forever; 0 counts as 1.
    void SetLoops(int loops, LoopType type);
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    void SetRelative(bool relative) { relative_ = relative; }
    bool relative() const { return relative_; }
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    bool unscaled() const { return unscaled_; }
    void SetDuration(float seconds) { duration_ = seconds > 0.0f ? seconds : 0.0f; }
    float duration() const { return duration_; }

    /// The object whose destruction stops the tween silently (and that KillTweensOf matches).
    void SetTarget(Object* target) { target_ = Ref<Object>(target); }
    Object* target() const { return target_.Get(); }
    bool HasTarget() const { return target_.IsSet(); }
    /// A second object whose destruction stops the tween silently.
    void SetLink(Object* link) { link_ = Ref<Object>(link); }
    /// False once the target or the link was destroyed.
    bool ObjectsAlive() const {
        return (!target_.IsSet() || target_.Get()) && (!link_.IsSet() || link_.Get());
    }

    Callback onStart, onUpdate, onStepComplete, onComplete;

    // State.
    bool started() const { return started_; }
    bool completed() const { return completed_; }
    bool killed() const { return killed_; }
    bool playing() const { return playing_; }
    void SetPlaying(bool playing) { playing_ = playing; }
    /// Seconds since creation, delay included.
    double position() const { return position_; }
    int completedLoops() const { return completedLoops_; }
    /// delay + duration × loops; infinite for endless loops.
    double FullDuration() const;

    /// Set while the tween is part of a sequence (the sequence then drives it).
    TweenId parent() const { return parent_; }
    void SetParent(TweenId parent) { parent_ = parent; }
    TweenDriver* driver() const { return driver_.get(); }

    /// A top-level step: moves on by `delta` seconds while playing; a completed tween is then killed.
    void Advance(float delta);
    /// Renders the moment `position` seconds after creation (see the header comment).
    void Render(double position);
    /// Jumps to the end with its callbacks; endless loops end after the pass now running.
    void Complete();
    /// Marks the tween dead; no callback runs.
    void MarkKilled() { killed_ = true; }

private:
    void Locate(double elapsed, int& finished, int& pass, double& passTime, bool& complete) const;
    void ApplyPass(int pass, double passTime);
    /// Runs a callback slot; the callback may replace itself safely.
    void Invoke(Callback& slot);

    std::unique_ptr<TweenDriver> driver_;
    float duration_;
    Ease ease_;
    float overshoot_ = Easing::kDefaultOvershoot;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool relative_ = false;
    bool unscaled_ = false;
    Ref<Object> target_;
    Ref<Object> link_;
    TweenId parent_;

    double position_ = 0.0;
    int completedLoops_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool playing_ = true;
};

}  // namespace engine
