/*
 * Keeps a list of named decibel values and turns them into linear gains per group. SetFloat and
 * GetFloat reach a value through Find, by parameter name, while GroupVolume goes by group name and
 * combines the group's level with the master level. Gains are computed afresh on each call, so a
 * changed parameter counts from the next query on.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/Decibels.h"
#include "platform/base/Log.h"
#include "platform/core/TypeBuilder.h"

#include <cmath>

namespace engine {

RS_DEFINE(AudioMixer, "engine") {
    type.Field("parameters", &AudioMixer::parameters);
}

AudioMixer::AudioMixer()
    : parameters{
          {"MasterVolume", kMasterGroup, 0.0f}, {"MusicVolume", "Music", 0.0f}, {"SFXVolume", "SFX", 0.0f}} {}

// With duplicate names the first entry wins.
AudioMixerParameter* AudioMixer::Find(const std::string& name) {
    for (AudioMixerParameter& parameter : parameters)
        if (parameter.name == name) return &parameter;
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    AudioMixerParameter* parameter = Find(name);
    if (!parameter) {
        if (reported_.insert(name).second)
            Log::Warning("AudioMixer \"{}\": no exposed parameter \"{}\"", Name(), name);
        return false;
    }
    // A stored NaN would turn the whole sum in GroupDecibels into NaN.
    if (std::isnan(decibels)) {
        Log::Warning("AudioMixer \"{}\": \"{}\" cannot be set to NaN; it stays at {} dB", Name(), name,
                     parameter->value);
        return false;
    }
    parameter->value = Decibels::Clamp(decibels);
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
    // The cast only lets a const method share Find, which changes nothing.
    const AudioMixerParameter* parameter = const_cast<AudioMixer*>(this)->Find(name);
    if (!parameter) return false;
    decibels = parameter->value;
    return true;
}

float AudioMixer::GroupDecibels(const std::string& group) const {
    float level = 0.0f;
    // Parameters naming the same group add up: -6 dB and -4 dB give -10 dB. No match leaves 0 dB.
    for (const AudioMixerParameter& parameter : parameters)
        if (parameter.group == group) level += parameter.value;
    return level;
}

float AudioMixer::GroupVolume(const std::string& group) const {
    const std::string& name = group.empty() ? std::string(kMasterGroup) : group;
    const float master = Decibels::ToLinear(GroupDecibels(kMasterGroup));
    // Returns early so that the master level is not applied twice.
    if (name == kMasterGroup) return master;
    return master * Decibels::ToLinear(GroupDecibels(name));
}

void AudioMixer::OnLoaded() {
    // Loaded values have not passed through SetFloat, so they are limited here.
    for (AudioMixerParameter& parameter : parameters) parameter.value = Decibels::Clamp(parameter.value);
}

}  // namespace engine
