/*
 * Turns a position in seconds into a pass, an eased progress and a set of callbacks. Advance and
 * Complete both go through Render, which starts the driver once the delay is over, asks Locate for
 * the pass, writes the value through ApplyPass and then runs the callbacks. Because a callback can
 * kill the tween or destroy its objects, Render checks killed_ again after each stage.
 */
#include "platform/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// The comparison also turns a NaN duration into 0.
TweenState::TweenState(std::unique_ptr<TweenDriver> driver, float duration, Ease ease)
    : driver_(std::move(driver)), duration_(duration > 0.0f ? duration : 0.0f), ease_(ease) {}

void TweenState::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

double TweenState::FullDuration() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    // With a delay of 0.5, a duration of 2 and 3 loops this gives 6.5.
    return static_cast<double>(delay_) + static_cast<double>(duration_) * loops_;
}

void TweenState::Advance(float delta) {
    if (killed_ || !playing_) return;
    Render(position_ + static_cast<double>(delta));
    // A tween in a sequence stays alive after completing, so that the sequence can render it again
    // at an earlier moment.
    if (completed_ && parent_.IsNull()) killed_ = true;
}

void TweenState::Complete() {
    if (killed_) return;
    // Makes the end finite: with 4 passes finished, loops_ becomes 5 and the running pass is the
    // last.
    if (loops_ < 0) loops_ = completedLoops_ + 1;
    Render(FullDuration());
    if (parent_.IsNull()) killed_ = true;
}

void TweenState::Locate(double elapsed, int& finished, int& pass, double& passTime, bool& complete) const {
    if (duration_ <= 0.0f) {
        // Nothing to interpolate: every pass ends at once (endless loops count one).
        finished = loops_ < 0 ? 1 : loops_;
        pass = finished - 1;
        passTime = 0.0;
        complete = true;
        return;
    }
    const double d = duration_;
    // The exact end belongs to the last pass. With duration 2 and 3 loops, 6 seconds gives pass 2
    // at time 2, not pass 3 at time 0; 5 seconds falls through and gives pass 2 at time 1.
    if (loops_ >= 0 && elapsed >= d * loops_) {
        finished = loops_;
        pass = loops_ - 1;
        passTime = d;
        complete = true;
        return;
    }
    int n = completedLoops_;
    const double passStart = d * n;
    if (!(elapsed >= passStart && elapsed < passStart + d)) {  // most frames stay in the pass they were in
        const double passes = std::floor(elapsed / d);
        // Capped before the cast, since converting a double that does not fit an int is undefined.
        n = passes >= static_cast<double>(std::numeric_limits<int>::max() - 1)
                ? std::numeric_limits<int>::max() - 1
                : static_cast<int>(passes);
    }
    // Rounding in the division could yield one pass too many or a time just outside the pass,
    // hence the limits here and on passTime.
    pass = loops_ >= 0 ? std::min(n, loops_ - 1) : n;
    finished = pass;
    passTime = std::clamp(elapsed - d * pass, 0.0, d);
    complete = false;
}

void TweenState::ApplyPass(int pass, double passTime) {
    if (!driver_) return;
    double fraction = duration_ > 0.0f ? passTime / duration_ : 1.0;
    // Mirrored before easing, so the way back retraces the same curve: a quarter into pass 1 is
    // eased as 0.75. With zero duration and 2 loops the fraction turns from 1 to 0, which is the
    // start value.
    if (loopType_ == LoopType::Yoyo && (pass % 2) == 1) fraction = 1.0 - fraction;
    TweenFrame frame;
    if (ease_ == Ease::Linear) {
        frame.eased = static_cast<float>(fraction);
        frame.time = (loopType_ == LoopType::Yoyo && (pass % 2) == 1) ? duration_ - passTime : passTime;
    } else {
        frame.eased = Easing::Evaluate(ease_, static_cast<float>(fraction), overshoot_);
        frame.time = static_cast<double>(frame.eased) * duration_;
    }
    frame.incrementalLoops = loopType_ == LoopType::Incremental ? pass : 0;
    frame.owner = this;
    driver_->Apply(target_.Get(), frame);
}

void TweenState::Invoke(Callback& slot) {
    if (!slot || killed_) return;
    if (!ObjectsAlive()) {
        killed_ = true;
        return;
    }
    // While the callback runs its slot is empty, so it can assign a new one without destroying
    // itself, and a nested render does not enter it again. The old one returns only if the slot is
    // still empty.
    Callback running = std::move(slot);
    slot = nullptr;
    running();
    if (!slot) slot = std::move(running);
}

void TweenState::Render(double position) {
    if (killed_) return;
    if (!ObjectsAlive()) {
        killed_ = true;  // the target went away: stop without a word
        return;
    }
    position_ = std::max(0.0, position);
    if (!started_) {
        // The driver is not started during the delay, so the start value is the one found when the
        // delay ends.
        if (position_ < delay_) return;
        started_ = true;
        if (driver_) driver_->Start(target_.Get(), relative_);
        Invoke(onStart);
        if (killed_ || !ObjectsAlive()) return;
    }

    int finished = 0, pass = 0;
    double passTime = 0.0;
    bool complete = false;
    Locate(std::max(0.0, position_ - delay_), finished, pass, passTime, complete);

    // Kept in a local because completedLoops_ is updated before the callbacks, which thus read the
    // new count.
    const int before = completedLoops_;
    completedLoops_ = finished;
    if (pass > before && duration_ > 0.0f) {
        // Crossed into a later pass: end the one that was running first, so sequences
        // finish their children and the value passes through the pass's end.
        ApplyPass(before, duration_);
        if (loopType_ != LoopType::Yoyo && driver_) driver_->BeginPass();
        if (killed_) return;
    }
    ApplyPass(pass, passTime);
    if (killed_) return;

    Invoke(onUpdate);
    // A jump from 1 to 5 seconds with duration 2 finishes two passes and runs this twice; moving
    // backwards runs it not at all.
    for (int k = before; k < finished && !killed_; ++k) Invoke(onStepComplete);
    if (killed_) return;
    if (!complete) {
        completed_ = false;
        return;
    }
    // Rendering the end repeatedly reports completion once, until a render before the end clears
    // the flag.
    if (!completed_) {
        completed_ = true;
        Invoke(onComplete);
    }
}

}  // namespace engine
