/*
 * Walks a list of feedback steps in order and hands each active one to Haptics or
 * FeedbackSequenceSounds. The steps are issued one after another in a single call, with no wait
 * between them. FirstStep and SetStepsActive change the same list that Play reads, so tuning has
 * to come before Play.
 */
#include "platform/services/FeedbackSequence.h"

#include "platform/services/FeedbackSequenceSounds.h"
#include "platform/services/Haptics.h"

namespace engine {

int FeedbackSequence::Play() const {
    int played = 0;
    for (const FeedbackSequenceStep& step : steps) {
        if (!step.active) continue;
        switch (step.kind) {
            case FeedbackStepKind::Haptic: {
                HapticOptions options;
                options.fallbackToVibration = step.fallbackToVibration;
                Haptics::Play(step.pattern, options);
                break;
            }
            case FeedbackStepKind::Sound:
                FeedbackSequenceSounds::Play(step.clip, step.volume, step.DrawPitch());
                break;
        }
        // Counts steps issued, not effects felt: a haptic step without an actuator still counts.
        ++played;
    }
    return played;
}

void FeedbackSequence::SetStepsActive(FeedbackStepKind kind, bool active) {
    for (FeedbackSequenceStep& step : steps)
        if (step.kind == kind) step.active = active;
}

// Ignores the active flag. The pointer reaches into the vector, so adding or removing steps can
// invalidate it.
FeedbackSequenceStep* FeedbackSequence::FirstStep(FeedbackStepKind kind) {
    for (FeedbackSequenceStep& step : steps)
        if (step.kind == kind) return &step;
    return nullptr;
}

const FeedbackSequenceStep* FeedbackSequence::FirstStep(FeedbackStepKind kind) const {
    return const_cast<FeedbackSequence*>(this)->FirstStep(kind);
}

void FeedbackSequence::Describe(RecordFields<FeedbackSequence>& r) {
    r.Field("steps", &FeedbackSequence::steps);
}

}  // namespace engine
