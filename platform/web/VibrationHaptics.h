#pragma once
// Haptics on a phone's browser: the Vibration API plays each pattern's pulses as on/off times.
// It has no strength or sharpness, so pulses too weak to feel are left out. Where the browser
// has no vibration (desktop browsers, iOS Safari) the haptics service is not given this output.

#include "platform/services/HapticsOutput.h"

namespace engine {

class VibrationHaptics : public HapticsOutput {
public:
    /// Pulses weaker than this are not played.
    static constexpr float kMinStrength = 0.05f;

    /// Whether the browser has navigator.vibrate.
    static bool Available();

    bool CanPlayPatterns(const HapticOptions&) const override { return true; }
    bool CanVibrate(const HapticOptions&) const override { return true; }
    void Play(const HapticEvent& event, std::span<const HapticPulse> pulses) override;
};

}  // namespace engine
