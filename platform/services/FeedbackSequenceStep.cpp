/*
 * Builds haptic and sound steps and picks the pitch for a sound play. The two factories fill only
 * the fields of their own kind and leave the rest at the struct's defaults, so a new step is
 * active and has a fixed pitch of 1. Describe ties field names to members for reading records.
 */
#include "platform/services/FeedbackSequenceStep.h"

#include "platform/base/Random.h"

#include <algorithm>
#include <utility>

namespace engine {

FeedbackSequenceStep FeedbackSequenceStep::Haptic(int pattern) {
    FeedbackSequenceStep step;
    step.kind = FeedbackStepKind::Haptic;
    step.pattern = pattern;
    return step;
}

FeedbackSequenceStep FeedbackSequenceStep::Sound(std::string clip, float volume) {
    FeedbackSequenceStep step;
    step.kind = FeedbackStepKind::Sound;
    step.clip = std::move(clip);
    step.volume = volume;
    return step;
}

float FeedbackSequenceStep::DrawPitch() const {
    // A fixed pitch draws nothing, so seeded runs are not shifted by feedback.
    if (minPitch == maxPitch) return minPitch;
    // Orders the bounds so that content may give them either way round: minPitch 1.2 with maxPitch
    // 0.9 draws from 0.9 to 1.2.
    const auto [low, high] = std::minmax(minPitch, maxPitch);
    return Random::Range(low, high);
}

void FeedbackSequenceStep::Describe(RecordFields<FeedbackSequenceStep>& r) {
    r.Field("kind", &FeedbackSequenceStep::kind)
        .Field("active", &FeedbackSequenceStep::active)
        .Field("pattern", &FeedbackSequenceStep::pattern)
        .Field("fallbackToVibration", &FeedbackSequenceStep::fallbackToVibration)
        .Field("clip", &FeedbackSequenceStep::clip)
        .Field("volume", &FeedbackSequenceStep::volume)
        .Field("minPitch", &FeedbackSequenceStep::minPitch)
        .Field("maxPitch", &FeedbackSequenceStep::maxPitch);
}

}  // namespace engine
