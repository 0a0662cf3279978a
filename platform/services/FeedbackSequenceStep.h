#pragma once
// One step of a feedback sequence: a haptic pattern or a sound, switched by `active`.

#include "platform/core/FieldCodec.h"

#include <string>

namespace engine {

enum class FeedbackStepKind { Haptic, Sound };

struct FeedbackSequenceStep {
    FeedbackStepKind kind = FeedbackStepKind::Haptic;
    /// Inactive steps are skipped when the sequence plays.
    bool active = true;
    /// Haptic step: pattern number (see HapticsPatterns) and whether to fall back to a plain buzz.
    int pattern = 0;
    bool fallbackToVibration = true;
    /// Sound step: clip name, volume 0..1 and the pitch range one play is drawn from.
    std::string clip;
    float volume = 1.0f;
    float minPitch = 1.0f;
    float maxPitch = 1.0f;

    /// A haptic step playing `pattern`.
    static FeedbackSequenceStep Haptic(int pattern);
    /// A sound step playing clip `clip` at `volume`.
    static FeedbackSequenceStep Sound(std::string clip, float volume = 1.0f);
    /// The pitch for one play: minPitch when the range is empty, else uniform in the range.
    float DrawPitch() const;

    static void Describe(RecordFields<FeedbackSequenceStep>& r);
};

}  // namespace engine
