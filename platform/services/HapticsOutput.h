#pragma once
// An actuator backend: controller rumble, a phone motor, or a test double.

#include "platform/services/HapticsEvent.h"
#include "platform/services/HapticsPatterns.h"

#include <span>

namespace engine {

class HapticsOutput {
public:
    virtual ~HapticsOutput() = default;
    /// Whether a request with these options can be played as its pattern.
    virtual bool CanPlayPatterns(const HapticOptions& options) const = 0;
    /// Whether a request with these options can at least buzz plainly.
    virtual bool CanVibrate(const HapticOptions& options) const = 0;
    /// Plays the pulses chosen for the event (its pattern or the plain vibration).
    virtual void Play(const HapticEvent& event, std::span<const HapticPulse> pulses) = 0;
};

}  // namespace engine
