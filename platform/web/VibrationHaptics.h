#pragma once
// Haptics on a phone's browser: the Vibration API plays each pattern's pulses as on/off times.
// It has no strength or sharpness, so pulses too weak to feel are left out. Where the browser
// has no vibration (desktop browsers, iOS Safari) the haptics service is not given this output.
//
// navigator.vibrate is a call into the page, and each call replaces the pattern that runs: the
// requests of a frame are merged and played at its end in one call, with what is left of the
// pattern still running; nothing is called when that pattern already covers them, when the
// page is hidden, or before the user first touched the page (the browser refuses it then).

#include "platform/core/EngineSystem.h"
#include "platform/services/HapticsOutput.h"
#include "platform/web/VibrationPattern.h"

#include <vector>

namespace engine {

class VibrationHaptics : public HapticsOutput, public EngineSystem {
public:
    /// Pulses weaker than this are not played.
    static constexpr float kMinStrength = 0.05f;
    /// The browsers' cap on a pattern's on and off times.
    static constexpr std::size_t kMaxTimes = 32;
    /// Pulses are cut to this length (milliseconds).
    static constexpr double kMaxPulseMs = 1000.0;

    /// Whether the browser has navigator.vibrate.
    static bool Available();

    bool CanPlayPatterns(const HapticOptions&) const override { return true; }
    bool CanVibrate(const HapticOptions&) const override { return true; }
    /// Keeps the pulses for the end of the frame.
    void Play(const HapticEvent& event, std::span<const HapticPulse> pulses) override;

    /// Plays what the frame asked for.
    void EndOfFrame() override;
    int SystemOrder() const override { return 1000; }

private:
    // In milliseconds of emscripten_get_now().
    std::vector<VibrationSpan> asked_;    // this frame's requests
    std::vector<VibrationSpan> playing_;  // the pattern last handed to the browser
};

}  // namespace engine
