#pragma once
// Group volumes behind named parameters in decibels. Every group other than "Master" is a
// child of "Master", so a source's gain is its group's level plus the master level.
// Without content it exposes "MasterVolume", "MusicVolume" and "SFXVolume" at 0 dB.

#include "platform/audio/AudioMixerParameter.h"
#include "platform/core/DataAsset.h"
#include "platform/core/TypeRegistry.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

class AudioMixer : public DataAsset {
    RS_OBJECT(AudioMixer, DataAsset)
public:
    static constexpr const char* kMasterGroup = "Master";

    AudioMixer();

    std::vector<AudioMixerParameter> parameters;

    /// Sets an exposed parameter (limited to -80..+20 dB). An unknown name logs one warning
    /// per name and returns false; NaN is refused the same way.
    bool SetFloat(const std::string& name, float decibels);
    /// Reads an exposed parameter into `decibels`; false (and `decibels` untouched) when unknown.
    bool GetFloat(const std::string& name, float& decibels) const;
    /// Linear gain of a group including the master level; an empty group is "Master". A group
    /// that no parameter names plays at the master level.
    float GroupVolume(const std::string& group) const;

    /// Limits loaded values to the accepted range.
    void OnLoaded() override;

private:
    float GroupDecibels(const std::string& group) const;
    AudioMixerParameter* Find(const std::string& name);
    std::set<std::string> reported_;
};

}  // namespace engine
