#pragma once
// The game frame's figure of bench/README.md ("The web build"), taken alike by the web page and
// by the native benchmark so that the two compare: each frame's work less its draw, on the wall
// clock (the page has no other), counted from the first frame that ends in the Game scene; the
// figure is the mean of frames 600 to 1199 of play, after the first level has settled.

namespace ringshot {

class FrameCostMeter {
public:
    static constexpr int kSkippedFrames = 600;
    static constexpr int kMeasuredFrames = 600;

    /// Milliseconds of the wall clock: performance.now() in a page, steady_clock natively.
    static double NowMs();

    void BeginFrame() { start_ = NowMs(); }
    /// Ends the frame begun last; `drawMs` of it went to the draw, `inGame`: the Game scene is
    /// active now.
    void EndFrame(bool inGame, double drawMs);

    /// Frames ended in the Game scene since the first one.
    int played() const { return played_; }
    bool done() const { return played_ >= kSkippedFrames + kMeasuredFrames; }
    /// The mean of the measured frames so far, without and with their draw (0 before the first).
    double workMs() const;
    double drawMs() const;

private:
    double start_ = 0.0;
    int played_ = 0;
    double workSum_ = 0.0;
    double drawSum_ = 0.0;
};

}  // namespace ringshot
