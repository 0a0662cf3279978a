#pragma once
// The Vibration API's pattern for a set of stretches of vibration: on and off times in whole
// milliseconds from "now", starting with "on". Plain arithmetic, kept apart from the page's
// calls so that the native tests check it.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {

/// A stretch of vibration, in milliseconds on one clock.
struct VibrationSpan {
    double start;
    double end;
};

/// Stretches that meet or overlap become one; those over by `now` are dropped and one under
/// way starts at once; stretches under a millisecond are left out. At most `maxTimes` times.
inline std::vector<int> VibrationPattern(std::vector<VibrationSpan> spans, double now, std::size_t maxTimes) {
    std::sort(spans.begin(), spans.end(),
              [](const VibrationSpan& a, const VibrationSpan& b) { return a.start < b.start; });
    std::vector<int> times;  // off, on, off, on... (the first off may be 0)
    double cursor = now;     // where the last "on" ends
    for (const VibrationSpan& span : spans) {
        const double start = std::max(span.start, now);
        if (span.end - start < 1.0) continue;
        if (!times.empty() && start <= cursor) {
            if (span.end > cursor) {
                times.back() += static_cast<int>(std::lround(span.end - cursor));
                cursor = span.end;
            }
            continue;
        }
        if (times.size() + 3 > maxTimes) break;  // room for the leading "on" below
        times.push_back(static_cast<int>(std::lround(start - cursor)));
        times.push_back(std::max(1, static_cast<int>(std::lround(span.end - start))));
        cursor = span.end;
    }
    // A first pulse at once drops its zero "off"; a first pause becomes a zero "on" before it.
    if (!times.empty() && times.front() == 0)
        times.erase(times.begin());
    else if (!times.empty())
        times.insert(times.begin(), 0);
    return times;
}

}  // namespace engine
