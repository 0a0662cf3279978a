#pragma once
// Haptics on a game controller: each pattern's pulses become rumble bursts (the low motor for
// the body, the high motor for sharpness). On a desktop the controller stands in for a phone's
// motor, so it plays every request unless `rumbleOnlyWhenAsked` is set, in which case only
// requests with HapticOptions::controllerRumble move it.
//
// Add it as an EngineSystem (it times the later pulses of a pattern) and as Haptics' output.
// The window's event loop pumps SDL events, which keeps the controller list current.

#include "platform/core/EngineSystem.h"
#include "platform/services/HapticsOutput.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

struct _SDL_GameController;

namespace engine {

class SdlControllerRumble : public HapticsOutput, public EngineSystem {
public:
    /// Starts SDL's game-controller support; null (and `error`) when it cannot.
    static std::unique_ptr<SdlControllerRumble> Open(std::string& error);
    ~SdlControllerRumble() override;
    SdlControllerRumble(const SdlControllerRumble&) = delete;
    SdlControllerRumble& operator=(const SdlControllerRumble&) = delete;

    /// Rumble only for requests that ask for controller rumble.
    bool rumbleOnlyWhenAsked = false;

    /// Whether a controller that can rumble is open (one is looked for when none is).
    bool HasController() const;
    std::string ControllerName() const;

    bool CanPlayPatterns(const HapticOptions& options) const override;
    bool CanVibrate(const HapticOptions& options) const override;
    void Play(const HapticEvent& event, std::span<const HapticPulse> pulses) override;

    /// Starts the pulses that are due; also called from AfterUpdate.
    void Pump();
    void AfterUpdate(float deltaTime, float unscaledDeltaTime) override;
    /// Pulses waiting for their start.
    std::size_t PendingPulses() const { return pending_.size(); }

private:
    SdlControllerRumble() = default;
    bool Accepts(const HapticOptions& options) const;
    _SDL_GameController* Controller() const;
    void Rumble(const HapticPulse& pulse);

    struct Pending {
        std::uint64_t startTicks;
        HapticPulse pulse;
    };
    mutable _SDL_GameController* controller_ = nullptr;
    std::deque<Pending> pending_;
};

}  // namespace engine
