#pragma once
// Runs the input part of the frame loop headless: each Step() is one frame of 1/60 s that
// bumps the frame count, polls input, then advances time, as the frame loop does.

#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/time/Time.h"

namespace ringshot::testing {

class HeadlessInputFrames {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    /// Starts time from zero, then the input system (which clears the input state).
    explicit HeadlessInputFrames(engine::ScriptedInputSource& source) : system_(WithFreshTime(source)) {}

    /// Runs one frame and returns its number.
    int Step() {
        engine::Time::State& time = engine::Time::MutableState();
        ++time.frameCount;
        system_.PollInput();
        time.unscaledDeltaTime = kFrameSeconds;
        time.deltaTime = kFrameSeconds * time.timeScale;
        time.unscaledTime += kFrameSeconds;
        time.time += time.deltaTime;
        return time.frameCount;
    }

    engine::InputSystem& System() { return system_; }

private:
    static engine::InputSource& WithFreshTime(engine::InputSource& source) {
        engine::Time::Reset();
        return source;
    }

    engine::InputSystem system_;
};

}  // namespace ringshot::testing
