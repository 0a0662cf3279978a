#pragma once
// Plays numbered haptic patterns on the current actuator. Without an actuator (desktop without a
// controller, headless runs) requests are decided and shown to the sinks but nothing moves.
// Main thread only.

#include "platform/services/HapticsEvent.h"
#include "platform/services/HapticsOutput.h"
#include "platform/services/HapticsSink.h"

namespace engine {

class Haptics {
public:
    /// Plays pattern `pattern` (see HapticsPatterns) once. Returns true when something was sent
    /// to the actuator. An unknown number plays nothing and logs one warning (per number, until
    /// the output is set again).
    static bool Play(int pattern, const HapticOptions& options = {});

    /// The actuator; nullptr for none. The caller keeps it alive while it is set.
    static void SetOutput(HapticsOutput* output);
    static HapticsOutput* Output();

    static void AddSink(HapticsSink* sink);
    static void RemoveSink(HapticsSink* sink);
};

}  // namespace engine
