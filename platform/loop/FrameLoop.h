#pragma once
// One frame, on the main thread, in this order:
//  1. systems poll input;
//  2. time: deltaTime = min(real delta, 1/3 s) x timeScale, unscaled time kept too;
//  3. start pass; fixed steps while the accumulator holds fixedDeltaTime:
//     FixedUpdate, then each system's FixedStep (push moved colliders, step, write back, contacts);
//  4. start pass; Update; routines (next-frame and elapsed waits); systems' AfterUpdate (tweens); LateUpdate;
//  5. systems render; end-of-frame routines; end-of-frame destroys; pending scene loads;
//     systems' EndOfFrame (preferences write-behind);
//  6. pacing to the target frame rate (windowed runs only).
// Time scale 0 stops fixed steps, scaled waits and scaled tweens; real-time waits go on.

#include "platform/core/Application.h"

#include <functional>

namespace engine {

class FrameLoop {
public:
    static constexpr double kMaxFrameDelta = 1.0 / 3.0;
    static constexpr double kHeadlessFrameDelta = 1.0 / 60.0;

    explicit FrameLoop(Application& app) : app_(app) {}

    /// Runs one frame that follows `realDeltaSeconds` of real time.
    void RunFrame(double realDeltaSeconds);

    struct RunOptions {
        bool headless = true;  // fixed frame delta, no pacing
        double frameDelta = kHeadlessFrameDelta;
        int maxFrames = 0;  // 0: until quit
        std::function<void()> beforeFrame;
    };
    /// Runs frames until Application::Quit() or the frame limit; returns the frames run.
    int Run(const RunOptions& options);

private:
    Application& app_;
    double accumulator_ = 0.0;
};

}  // namespace engine
