/*
 * Lists the pattern numbers of the recorded events in request order, keeping repeats.
 */
#include "platform/services/HapticsRecorder.h"

namespace engine {

std::vector<int> HapticsRecorder::Patterns() const {
    std::vector<int> patterns;
    patterns.reserve(events_.size());
    for (const HapticEvent& event : events_) patterns.push_back(event.pattern);
    return patterns;
}

}  // namespace engine
