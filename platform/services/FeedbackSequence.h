#pragma once
// An ordered list of haptic and sound steps played together, e.g. the tick of a growing stack.
// A plain record: a component holds one as a field and content fills its steps.
//
//   {"steps": [{"kind": "Haptic", "pattern": 4}, {"kind": "Sound", "clip": "coin", "volume": 0.8}]}

#include "platform/services/FeedbackSequenceStep.h"

#include <vector>

namespace engine {

struct FeedbackSequence {
    std::vector<FeedbackSequenceStep> steps;

    /// Plays every active step in list order; returns how many steps were played.
    int Play() const;
    /// Switches every step of one kind on or off (haptic steps follow the haptics switch).
    void SetStepsActive(FeedbackStepKind kind, bool active);
    /// The first step of a kind, or nullptr; callers tune it before playing (pattern, pitch).
    FeedbackSequenceStep* FirstStep(FeedbackStepKind kind);
    const FeedbackSequenceStep* FirstStep(FeedbackStepKind kind) const;

    static void Describe(RecordFields<FeedbackSequence>& r);
};

}  // namespace engine
