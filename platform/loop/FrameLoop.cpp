/*
 * Advances the engine one frame at a time. RunFrame turns the real delta into the clock values in
 * Time::State and adds scaled time to accumulator_, which carries what is too short for a fixed
 * step into the next frame. Run repeats it with a constant delta when headless or a measured one
 * otherwise, and checks the quit request and frame limit only between frames.
 */
#include "platform/loop/FrameLoop.h"

#include "platform/time/Time.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

void FrameLoop::RunFrame(double realDeltaSeconds) {
    Time::State& t = Time::MutableState();
    Lifecycle& calls = app_.Calls();
    // A copy, so a change to the application's list during the frame takes effect in the next one.
    const std::vector<EngineSystem*> systems = app_.Systems();
    app_.SetInFrame(true);
    ++t.frameCount;

    for (EngineSystem* s : systems) s->PollInput();

    // A stall of 2 s counts as 1/3 s, which limits the fixed steps that follow.
    const double unscaled = std::clamp(realDeltaSeconds, 0.0, kMaxFrameDelta);
    const double scaled = unscaled * t.timeScale;
    t.unscaledDeltaTime = static_cast<float>(unscaled);
    t.frameDeltaTime = static_cast<float>(scaled);
    t.deltaTime = t.frameDeltaTime;
    t.unscaledTime += unscaled;
    t.time += scaled;

    calls.RunStartPass();
    accumulator_ += scaled;
    const double fixed = t.fixedDeltaTime;
    // With steps of 0.02 s and frames of 1/60 s, the first frame runs no step and the second runs
    // one, leaving about 0.013 s. A step of 0 would never drain the accumulator, hence the first
    // test.
    while (fixed > 0.0 && accumulator_ >= fixed) {
        accumulator_ -= fixed;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        t.fixedTime += fixed;
        calls.RunPass(Lifecycle::Pass::FixedUpdate);
        for (EngineSystem* s : systems) s->FixedStep(t.fixedDeltaTime);
        t.inFixedStep = false;
        calls.RunStartPass();
    }
    t.deltaTime = t.frameDeltaTime;

    calls.RunStartPass();
    calls.RunPass(Lifecycle::Pass::Update);
    app_.Routines().ResumeFrameWaits();
    for (EngineSystem* s : systems) s->AfterUpdate(t.deltaTime, t.unscaledDeltaTime);
    calls.RunPass(Lifecycle::Pass::LateUpdate);

    for (EngineSystem* s : systems) s->Render();
    app_.Routines().ResumeEndOfFrameWaits();
    calls.FlushDestroyQueue(t.time);
    app_.SetInFrame(false);
    app_.Scenes().Advance();
    for (EngineSystem* s : systems) s->EndOfFrame();
}

int FrameLoop::Run(const RunOptions& options) {
    using Clock = std::chrono::steady_clock;
    int frames = 0;
    auto last = Clock::now();
    while (!app_.QuitRequested() && (options.maxFrames <= 0 || frames < options.maxFrames)) {
        if (options.beforeFrame) options.beforeFrame();
        double delta = options.frameDelta;
        if (!options.headless) {
            const auto now = Clock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        RunFrame(delta);
        ++frames;
        if (!options.headless && Time::targetFrameRate() > 0) {
            // Counted from the frame's start, so the work done is part of the 1/60 s at a target
            // of 60; a moment already past causes no wait.
            const auto frameEnd = last + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(1.0 / Time::targetFrameRate()));
            std::this_thread::sleep_until(frameEnd);
        }
    }
    return frames;
}

}  // namespace engine
