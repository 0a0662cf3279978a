#pragma once
// Game time as every component reads it. The frame loop is the only writer.

namespace engine {

class Time {
public:
    /// Seconds of the current frame, scaled and capped at 1/3 s.
    static float deltaTime() { return state_.deltaTime; }
    static float unscaledDeltaTime() { return state_.unscaledDeltaTime; }
    /// The physics step; inside FixedUpdate, deltaTime reads this too.
    static float fixedDeltaTime() { return state_.fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds) { state_.fixedDeltaTime = seconds; }
    /// Scaled seconds since start (stands still while the time scale is 0).
    static float time() { return static_cast<float>(state_.time); }
    static double timeAsDouble() { return state_.time; }
    /// Real seconds since start.
    static float unscaledTime() { return static_cast<float>(state_.unscaledTime); }
    static double realtimeSinceStartup() { return state_.unscaledTime; }
    static float timeScale() { return state_.timeScale; }
    static void SetTimeScale(float scale) { state_.timeScale = scale < 0.0f ? 0.0f : scale; }
    static int frameCount() { return state_.frameCount; }
    /// Frames per second the loop paces itself to; 0 or less means unpaced.
    static int targetFrameRate() { return state_.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { state_.targetFrameRate = fps; }
    static bool inFixedTimeStep() { return state_.inFixedStep; }

    /// Everything the frame loop writes, in one place so a new run can start from defaults.
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float fixedDeltaTime = 0.02f;
        float frameDeltaTime = 0.0f;  // deltaTime outside fixed steps
        double time = 0.0;
        double unscaledTime = 0.0;
        double fixedTime = 0.0;
        float timeScale = 1.0f;
        int frameCount = 0;
        int targetFrameRate = 60;
        bool inFixedStep = false;
    };
    static State& MutableState() { return state_; }
    static void Reset() { state_ = State{}; }

private:
    // One clock per thread: each game thread runs a frame loop of its own.
    static thread_local State state_;
};

inline thread_local Time::State Time::state_{};

}  // namespace engine
