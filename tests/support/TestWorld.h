#pragma once
// Runs the engine headless, frame by frame, with a fixed frame delta. Build small scenes in
// code with Create(), then Step() through frames.
//
// Set up in the order of the members: the physics world, the application, its frame loop and
// input; torn down in reverse. Fixtures that need sound add an AudioSystem of their own.

#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/loop/FrameLoop.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/time/Time.h"

#include <memory>
#include <string>

namespace engine::testing {

class TestWorld {
public:
    TestWorld() : app_(std::make_unique<Application>()), loop_(*app_), inputSystem_(input_) {
        Log::SetConsoleEnabled(false);
        app_->AddSystem(&physics_);
        app_->AddSystem(&inputSystem_);
    }
    ~TestWorld() { app_.reset(); }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Application& app() { return *app_; }
    /// Scripted touches, mouse and keys: queue them for a frame number (see NextFrame()).
    ScriptedInputSource& input() { return input_; }
    /// The number the next Step() will run as.
    int NextFrame() const { return Time::frameCount() + 1; }
    /// A tap (down this coming frame, up the one after) at normalised screen coordinates.
    void Tap(float x, float y) { input_.Tap(NextFrame(), x, y); }
    void PressKey(KeyCode key) { input_.KeyPress(NextFrame(), key); }
    FrameLoop& loop() { return loop_; }

    /// Runs `frames` frames of `delta` real seconds each.
    void Step(int frames = 1, double delta = FrameLoop::kHeadlessFrameDelta) {
        for (int i = 0; i < frames; ++i) loop_.RunFrame(delta);
    }
    /// Runs frames until `seconds` of real time have passed.
    void StepSeconds(double seconds, double delta = FrameLoop::kHeadlessFrameDelta) {
        const int frames = static_cast<int>(seconds / delta + 0.5);
        Step(frames, delta);
    }

    SceneObject* Create(const std::string& name, SceneObject* parent = nullptr) {
        return SceneObject::Create(name, parent ? &parent->GetTransform() : nullptr);
    }
    /// A manager placed in the scene: a root object named after its type, as a one-instance
    /// manager's Instance() would make it when the scene lacks one.
    template <typename T>
    T* CreateManager() {
        SceneObject* object = Create(T::StaticType().shortName());
        return object->AddComponent<T>();
    }
    /// Quits as the application would: quit steps, destroys, flush.
    void Shutdown() { app_->Shutdown(); }

private:
    PhysicsWorld physics_;
    std::unique_ptr<Application> app_;
    FrameLoop loop_;
    ScriptedInputSource input_;
    InputSystem inputSystem_;
};

}  // namespace engine::testing
