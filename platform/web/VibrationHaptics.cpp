/*
 * Turns haptic pulses into calls of the browser's vibrate function. Play only collects time spans
 * in asked_; EndOfFrame merges the frame's spans with what is left of the running pattern and
 * sends one list of times. playing_ remembers what was sent, so a request already covered costs no
 * call.
 */
#include "platform/web/VibrationHaptics.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace engine {

bool VibrationHaptics::Available() {
    return EM_ASM_INT(
               { return typeof navigator != 'undefined' && typeof navigator.vibrate == 'function'; }) != 0;
}

void VibrationHaptics::Play(const HapticEvent&, std::span<const HapticPulse> pulses) {
    const double now = emscripten_get_now();
    for (const HapticPulse& pulse : pulses) {
        // Written as negated comparisons so that a NaN strength or duration is skipped too.
        if (!(pulse.strength >= kMinStrength) || !(pulse.duration > 0.0f)) continue;
        const double start = now + std::max(static_cast<double>(pulse.delay), 0.0) * 1000.0;
        asked_.push_back(VibrationSpan{
            start, start + std::min(static_cast<double>(pulse.duration) * 1000.0, kMaxPulseMs)});
    }
}

void VibrationHaptics::EndOfFrame() {
    if (asked_.empty()) return;
    const double now = emscripten_get_now();
    std::vector<VibrationSpan> asked = std::move(asked_);
    asked_.clear();
    // Already under way: nothing to ask of the browser.
    const bool covered = std::all_of(asked.begin(), asked.end(), [&](const VibrationSpan& a) {
        // One running span must cover the request on its own; the part of a request that lies
        // before now is ignored.
        return std::any_of(playing_.begin(), playing_.end(), [&](const VibrationSpan& p) {
            return p.start <= std::max(a.start, now) && a.end <= p.end;
        });
    });
    if (covered) return;
    // A call replaces the running pattern: what is left of it plays on in the new one.
    for (const VibrationSpan& p : playing_)
        if (p.end > now) asked.push_back(p);
    const std::vector<int> times = VibrationPattern(std::move(asked), now, kMaxTimes);
    if (times.empty()) return;
    const int played = EM_ASM_INT(
        {
            if (document.visibilityState == 'hidden') return 0;
            if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return 0;
            var list = [];
            for (var i = 0; i < $1; ++i) list.push(HEAP32[($0 >> 2) + i]);
            try {
                return navigator.vibrate(list) ? 1 : 0;
            } catch (e) {
                return 0;
            }
        },
        times.data(), static_cast<int>(times.size()));
    // A refused request is dropped, not retried, and clearing playing_ keeps later requests from
    // counting as covered by it.
    if (!played) {
        playing_.clear();
        return;
    }
    // What now runs, as spans from the on and off times.
    playing_.clear();
    double at = now;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const double next = at + times[i];
        // Even entries are on times, odd ones pauses: 50, 30, 20 sent at 1000 gives the spans 1000
        // to 1050 and 1080 to 1100.
        if (i % 2 == 0 && times[i] > 0) playing_.push_back(VibrationSpan{at, next});
        at = next;
    }
}

}  // namespace engine
