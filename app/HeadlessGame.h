#pragma once
// The real game, in-process and headless: the shipped content, storage in a given data
// folder, null audio, scripted input, fixed 1/60 s frames. For benchmarks and tests that need
// to look inside a running game rather than read its state dump.

#include "Autoplayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/loop/FrameLoop.h"
#include "platform/physics/PhysicsWorld.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ringshot {

class HeadlessGame {
public:
    struct Setup {
        std::filesystem::path dataDir;
        /// The content folder; empty takes the game's own (ContentFolder()).
        std::string contentDir;
        std::string scene = "Game";
        bool autoplay = false;
        /// How autoplay taps and buys, and who watches it.
        Autoplayer::Style autoplayStyle;
        Autoplayer::Observer* autoplayObserver = nullptr;
        /// Seeds the random source before anything loads.
        std::optional<std::uint64_t> seed;
        /// Preferences stored before the scene loads (a returning player's state).
        std::map<std::string, int> intPreferences;
        std::map<std::string, float> floatPreferences;
        /// Storage commits the frames' changes every this many frames (1: every frame, as the
        /// game does); for a throw-away data folder.
        std::uint64_t framesPerCommit = 1;
        /// Nothing will look at the particles (engine::ParticleSystem::SetUnseen): only their
        /// lives are kept, for as long as the game runs.
        bool particlesUnseen = false;
    };

    /// Boots the game; `ok()` tells whether the content and the scene loaded.
    explicit HeadlessGame(const Setup& setup);
    /// Quits as the game does (quit steps, storage flushed and closed).
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    bool ok() const { return ok_; }
    void Step(int frames = 1);
    /// Runs whole frames until `seconds` of game-clock frames have passed.
    void StepSeconds(double seconds);
    /// Queued touches: frame numbers as Time::frameCount() will show them.
    engine::ScriptedInputSource& input() { return input_; }
    engine::Application& app() { return *app_; }
    engine::FrameLoop& loop() { return *loop_; }
    engine::PhysicsWorld& physics() { return physics_; }

private:
    bool ok_ = false;
    // The engine's systems are created in the order of these members and torn down in reverse:
    // the physics world and the audio system outlive the application run they serve.
    engine::PhysicsWorld physics_;
    engine::AudioSystem audio_;
    std::unique_ptr<engine::Application> app_;
    engine::ScriptedInputSource input_;
    std::unique_ptr<engine::InputSystem> inputSystem_;
    std::unique_ptr<Autoplayer> autoplayer_;
    std::unique_ptr<engine::FrameLoop> loop_;
};

}  // namespace ringshot
