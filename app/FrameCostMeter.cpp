/*
 * Sums work and draw time over a fixed window of frames and gives their means.
 */
#include "FrameCostMeter.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <chrono>
#endif

namespace ringshot {

double FrameCostMeter::NowMs() {
#ifdef __EMSCRIPTEN__
    return emscripten_get_now();
#else
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
#endif
}

void FrameCostMeter::EndFrame(bool inGame, double drawMs) {
    const double spent = NowMs() - start_;
    // Counting starts with the first in-game frame; after that inGame no longer matters, and a
    // finished meter keeps its sums.
    if (done() || (played_ == 0 && !inGame)) return;
    if (played_++ < kSkippedFrames) return;
    workSum_ += spent - drawMs;
    drawSum_ += drawMs;
}

double FrameCostMeter::workMs() const {
    // After 900 played frames, 300 are measured; up to 600 this is zero or negative.
    const int measured = played_ - kSkippedFrames;
    return measured > 0 ? workSum_ / measured : 0.0;
}

double FrameCostMeter::drawMs() const {
    const int measured = played_ - kSkippedFrames;
    return measured > 0 ? drawSum_ / measured : 0.0;
}

}  // namespace ringshot
