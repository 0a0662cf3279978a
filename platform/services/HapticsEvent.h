#pragma once
// What a haptics request asks for and what became of it.

namespace engine {

/// How one request may be delivered.
struct HapticOptions {
    /// On an actuator without patterns, play the plain vibration instead of nothing.
    bool fallbackToVibration = true;
    /// Also rumble the default game controller (besides the device's own actuator).
    bool controllerRumble = false;
};

/// What was played for a request.
enum class HapticDelivery {
    Pattern,         ///< The numbered pattern itself.
    PlainVibration,  ///< The fallback buzz.
    Nothing,         ///< No actuator, pattern "None", or no fallback allowed.
};

/// One request as sinks see it.
struct HapticEvent {
    int pattern = 0;
    HapticOptions options;
    HapticDelivery delivery = HapticDelivery::Nothing;
    /// Real seconds since start when it was requested.
    float time = 0.0f;
    /// Frame number when it was requested.
    int frame = 0;
};

}  // namespace engine
