#pragma once
// Records every haptics request while it lives; used by tests.

#include "platform/services/Haptics.h"

#include <vector>

namespace engine {

class HapticsRecorder : public HapticsSink {
public:
    HapticsRecorder() { Haptics::AddSink(this); }
    ~HapticsRecorder() override { Haptics::RemoveSink(this); }
    HapticsRecorder(const HapticsRecorder&) = delete;
    HapticsRecorder& operator=(const HapticsRecorder&) = delete;

    void OnHaptic(const HapticEvent& event) override { events_.push_back(event); }
    const std::vector<HapticEvent>& Events() const { return events_; }
    /// The pattern numbers requested, in order.
    std::vector<int> Patterns() const;
    void Clear() { events_.clear(); }

private:
    std::vector<HapticEvent> events_;
};

}  // namespace engine
