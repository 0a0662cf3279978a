#pragma once
// A subsystem plugged into the frame loop (input, physics, tweens, storage, renderer).
// The loop calls the hooks at fixed points of the frame; see FrameLoop.h for the full order.

namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    /// Step 1: poll input into this frame's state.
    virtual void PollInput() {}
    /// Inside each fixed step, after every FixedUpdate: push, step, write back, dispatch contacts.
    virtual void FixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
    /// After Update and routines, before LateUpdate (tweens).
    virtual void AfterUpdate(float deltaTime, float unscaledDeltaTime) {
        (void)deltaTime;
        (void)unscaledDeltaTime;
    }
    /// Draw the frame (only the window backend does anything here).
    virtual void Render() {}
    /// Last step of the frame, after end-of-frame routines and destroys (preferences write-behind).
    virtual void EndOfFrame() {}
    /// After every OnApplicationQuit ran (flush data).
    virtual void Quit() {}
    /// The window lost focus or the application went to the background, after every
    /// OnApplicationFocus / OnApplicationPause ran: the player may not come back, so what they
    /// stored must reach the disk now.
    virtual void Hidden() {}
    /// Systems run in ascending order within each hook.
    virtual int SystemOrder() const { return 0; }
};

}  // namespace engine
