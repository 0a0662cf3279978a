#pragma once
// Sees every haptics request after it was decided (recording in tests, debug overlays).

#include "platform/services/HapticsEvent.h"

namespace engine {

class HapticsSink {
public:
    virtual ~HapticsSink() = default;
    virtual void OnHaptic(const HapticEvent& event) = 0;
};

}  // namespace engine
