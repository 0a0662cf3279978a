#pragma once
// The driver of a sequence: tweens and callbacks placed at times on one timeline. Rendering
// the sequence at time T renders each child at T minus its place (clamped to the child's
// length), earlier places first when time moves forward and last first when it moves back,
// so that children that change the same value hand over in order. A child starts (reads its
// start value) only when the timeline first reaches it. Callbacks run when time passes their
// place moving forward.

#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenId.h"

#include <functional>
#include <vector>

namespace engine {

class TweenState;

class SequenceTimeline final : public TweenDriver {
public:
    /// Seconds from the start of the timeline to its last end (intervals included).
    double Duration() const { return duration_; }
    /// Where the last tween was placed (Join places the next one there too).
    double LastPlace() const { return lastPlace_; }

    /// Places a child of `length` seconds at `place` (seconds; negative counts as 0).
    void AddTween(TweenId child, double place, double length);
    void AddCallback(double place, std::function<void()> callback);
    /// Lengthens the timeline by `seconds` at its end.
    void AddInterval(double seconds);
    /// Moves everything later by `seconds` (prepending).
    void ShiftAll(double seconds);
    bool Contains(TweenId child) const;
    std::vector<TweenId> Children() const;

    void Start(Object* target, bool relative) override;
    void Apply(Object* target, const TweenFrame& frame) override;
    void BeginPass() override;

private:
    struct Entry {
        TweenId child;  // null for a callback
        double place = 0.0;
        std::function<void()> callback;
        bool fired = false;
    };
    void Insert(Entry entry);
    void RenderForward(double time, const TweenState* owner);
    void RenderBackward(double time);

    std::vector<Entry> entries_;  // by place; equal places keep their order of adding
    double duration_ = 0.0;
    double lastPlace_ = 0.0;
    double lastTime_ = 0.0;
};

}  // namespace engine
