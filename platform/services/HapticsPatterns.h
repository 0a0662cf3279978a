#pragma once
// The numbered haptic patterns and the plain vibration used where patterns are not available.
// Numbers match the game's HapticType values (Selection 0 ... SoftImpact 8, None 9).

#include <span>
#include <string_view>

namespace engine {

/// One buzz of a pattern, timed from the start of the pattern.
struct HapticPulse {
    float delay = 0.0f;      ///< Seconds after the pattern starts.
    float duration = 0.0f;   ///< Seconds.
    float strength = 0.0f;   ///< 0..1.
    float sharpness = 0.0f;  ///< 0 dull (low motor) .. 1 crisp (high motor).
};

/// A numbered pattern: a short list of pulses (empty for "None").
struct HapticPattern {
    int number = 0;
    std::string_view name;
    std::span<const HapticPulse> pulses;
    /// Seconds from the start of the first pulse to the end of the last.
    float Duration() const;
};

class HapticsPatterns {
public:
    /// Number of defined patterns; valid numbers are 0 .. kCount - 1.
    static constexpr int kCount = 10;
    /// The pattern with that number, or nullptr when there is none.
    static const HapticPattern* Find(int number);
    /// Every pattern, by number.
    static std::span<const HapticPattern> All();
    /// The single buzz played by devices that have no patterns.
    static std::span<const HapticPulse> PlainVibration();
};

}  // namespace engine
