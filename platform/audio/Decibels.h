#pragma once
// Volume levels in decibels as mixers expose them: 0 dB is full volume, -80 dB is silence.

namespace engine {

class Decibels {
public:
    static constexpr float kSilence = -80.0f;  ///< At or below: silent.
    static constexpr float kMaximum = 20.0f;   ///< Highest boost a mixer accepts.

    /// Linear gain of a level: 0 dB -> 1, -6.02 dB -> 0.5, -80 dB or less (or NaN) -> 0.
    static float ToLinear(float decibels);
    /// Level of a linear gain: 1 -> 0 dB, 0 or less (or NaN) -> -80 dB; limited to -80..+20.
    static float FromLinear(float linear);
    /// Limits a level to -80..+20 dB; NaN counts as silence.
    static float Clamp(float decibels);
};

}  // namespace engine
