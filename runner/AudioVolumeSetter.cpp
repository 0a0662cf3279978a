/*
 * Converts a shared volume to decibels for a mixer parameter on each Update, or does nothing
 * without a mixer.
 */
#include "runner/AudioVolumeSetter.h"

#include "platform/core/TypeBuilder.h"

#include <cmath>

namespace ZarvoGame::UIElements {

RS_DEFINE(AudioVolumeSetter, "ZarvoGame.UIElements") {
    type.Field("mixer", &AudioVolumeSetter::mixer)
        .Field("parameterName", &AudioVolumeSetter::parameterName)
        .Field("variable", &AudioVolumeSetter::variable);
}

float AudioVolumeSetter::Decibels(float volume) {
    // The logarithm has no finite value at 0, hence the fixed result; 1 gives 0 dB, 0.5 about -6.
    return volume > 0.0f ? 20.0f * std::log10(volume) : -80.0f;
}

void AudioVolumeSetter::Update() {
    if (engine::AudioMixer* target = mixer.Get()) target->SetFloat(parameterName, Decibels(variable.Value()));
}

}  // namespace ZarvoGame::UIElements
