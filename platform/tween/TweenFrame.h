#pragma once
// What a tween hands its driver for one rendered moment.

namespace engine {

class TweenState;

struct TweenFrame {
    /// Eased progress through the current pass (0 start value, 1 end value; Back and Elastic leave [0, 1]).
    float eased = 0.0f;
    /// Seconds into the pass on the eased time line (eased × duration; exact for Linear).
    double time = 0.0;
    /// Passes finished before this one when the loops are incremental, else 0: the driver
    /// adds this many whole changes to the start value.
    int incrementalLoops = 0;
    /// The tween being rendered; drivers that run callbacks check it for a kill in between.
    const TweenState* owner = nullptr;

    /// Start-to-end progress including the incremental passes.
    float Progress() const { return static_cast<float>(incrementalLoops) + eased; }
    /// a → b by Progress(), exact at both ends.
    template <typename T>
    T Blend(const T& a, const T& b) const {
        const float p = Progress();
        return a * (1.0f - p) + b * p;
    }
};

}  // namespace engine
