#include "platform/web/VibrationHaptics.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

bool VibrationHaptics::Available() {
    return EM_ASM_INT(
               { return typeof navigator != 'undefined' && typeof navigator.vibrate == 'function'; }) != 0;
}

void VibrationHaptics::Play(const HapticEvent&, std::span<const HapticPulse> pulses) {
    std::vector<HapticPulse> sorted(pulses.begin(), pulses.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const HapticPulse& a, const HapticPulse& b) { return a.delay < b.delay; });
    // navigator.vibrate takes alternating on and off times in milliseconds, starting with "on".
    std::vector<int> times;
    double cursor = 0.0;  // ms
    for (const HapticPulse& pulse : sorted) {
        if (!(pulse.strength >= kMinStrength) || !(pulse.duration > 0.0f)) continue;
        const double start = std::max(cursor, static_cast<double>(pulse.delay) * 1000.0);
        const double length = std::min(static_cast<double>(pulse.duration) * 1000.0, 1000.0);
        if (times.empty()) {
            if (start > 0.0) times.insert(times.end(), {0, static_cast<int>(std::lround(start))});
        } else {
            times.push_back(static_cast<int>(std::lround(start - cursor)));
        }
        times.push_back(std::max(1, static_cast<int>(std::lround(length))));
        cursor = start + length;
        if (times.size() >= 32) break;  // the browsers' cap on a pattern's length
    }
    if (times.empty()) return;
    EM_ASM(
        {
            var list = [];
            for (var i = 0; i < $1; ++i) list.push(HEAP32[($0 >> 2) + i]);
            try {
                navigator.vibrate(list);
            } catch (e) {
            }
        },
        times.data(), static_cast<int>(times.size()));
}

}  // namespace engine
