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
        if (!(pulse.strength >= kMinStrength) || !(pulse.duration > 0.0f) || !(pulse.delay >= 0.0f)) continue;
        const double start = now + static_cast<double>(pulse.delay) * 1000.0;
        asked_.push_back(
            Span{start, start + std::min(static_cast<double>(pulse.duration) * 1000.0, kMaxPulseMs)});
    }
}

std::vector<int> VibrationHaptics::Pattern(std::vector<Span> spans, double now) {
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    std::vector<int> times;
    double cursor = now;  // where the last "on" ended
    bool any = false;
    for (const Span& span : spans) {
        const double start = std::max(span.start, now);
        if (span.end - start < 1.0) continue;  // over, or too short to feel
        if (any && start <= cursor) {
            // Touches or overlaps the last one: one longer pulse.
            if (span.end > cursor) {
                times.back() += static_cast<int>(std::lround(span.end - cursor));
                cursor = span.end;
            }
            continue;
        }
        if (times.size() + 3 > kMaxTimes) break;                         // room for the leading "on" below
        times.push_back(static_cast<int>(std::lround(start - cursor)));  // off (0 for the first at once)
        times.push_back(std::max(1, static_cast<int>(std::lround(span.end - start))));
        cursor = span.end;
        any = true;
    }
    // The pattern starts with "on": a leading zero "off" goes, a leading pause is a silent pulse.
    if (!times.empty() && times.front() == 0) {
        times.erase(times.begin());
    } else if (!times.empty()) {
        times.insert(times.begin(), 0);
    }
    return times;
}

void VibrationHaptics::EndOfFrame() {
    if (asked_.empty()) return;
    const double now = emscripten_get_now();
    std::vector<Span> asked = std::move(asked_);
    asked_.clear();
    // Already under way: nothing to ask of the browser.
    const bool covered = std::all_of(asked.begin(), asked.end(), [&](const Span& a) {
        return std::any_of(playing_.begin(), playing_.end(), [&](const Span& p) {
            return p.start <= std::max(a.start, now) && a.end <= p.end;
        });
    });
    if (covered) return;
    // A call replaces the running pattern: what is left of it plays on in the new one.
    for (const Span& p : playing_)
        if (p.end > now) asked.push_back(p);
    const std::vector<int> times = Pattern(asked, now);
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
    if (!played) {
        playing_.clear();
        return;
    }
    // What now runs, as spans from the on and off times.
    playing_.clear();
    double at = now;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const double next = at + times[i];
        if (i % 2 == 0 && times[i] > 0) playing_.push_back(Span{at, next});
        at = next;
    }
}

}  // namespace engine
