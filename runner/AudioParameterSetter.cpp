/*
 * Maps a shared value through a curve into a mixer parameter, reading the value and both bounds
 * afresh on each Update.
 */
#include "runner/AudioParameterSetter.h"

#include "platform/core/TypeBuilder.h"
#include "runner/ValueRange.h"

namespace ZarvoGame::UIElements {

RS_DEFINE(AudioParameterSetter, "ZarvoGame.UIElements") {
    type.Field("mixer", &AudioParameterSetter::mixer)
        .Field("parameterName", &AudioParameterSetter::parameterName)
        .Field("variable", &AudioParameterSetter::variable)
        .Field("min", &AudioParameterSetter::min)
        .Field("max", &AudioParameterSetter::max)
        .Field("curve", &AudioParameterSetter::curve);
}

void AudioParameterSetter::Update() {
    engine::AudioMixer* target = mixer.Get();
    // Without a mixer the frame is skipped before any value is read.
    if (!target) return;
    const float t = NormalisedPosition(variable.Value(), min.Value(), max.Value());
    // The curve's output is passed on unconverted, so it must already be in the parameter's unit.
    target->SetFloat(parameterName, curve.Evaluate(t));
}

}  // namespace ZarvoGame::UIElements
