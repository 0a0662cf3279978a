#pragma once
// The part of a tween that knows what it changes: it reads the start value when the tween
// starts and writes the value for each rendered moment. Timing, loops, eases and callbacks
// live in TweenState; a driver sees only eased progress.

#include "platform/tween/TweenFrame.h"

namespace engine {

class Object;

class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    /// Reads the start value from `target` (null for tweens without one) and fixes the end
    /// value; `relative` makes the given end value a change from the start.
    virtual void Start(Object* target, bool relative) = 0;
    /// Writes the value for `frame`.
    virtual void Apply(Object* target, const TweenFrame& frame) = 0;
    /// Called when a forward pass begins again from its start (loops of kind Restart or Incremental).
    virtual void BeginPass() {}
};

}  // namespace engine
