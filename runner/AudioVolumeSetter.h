#pragma once
// Every frame, sets a named mixer parameter to a shared linear volume in decibels.

#include "framework/variables/FloatReference.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

#include <string>

namespace ZarvoGame::UIElements {

class AudioVolumeSetter : public engine::Behaviour {
    RS_OBJECT(AudioVolumeSetter, engine::Behaviour)
public:
    engine::Ref<engine::AudioMixer> mixer;
    std::string parameterName;
    /// A linear volume, 1 = full.
    VariablesReferences::FloatReference variable;

    /// 20 log10(volume) dB for a volume above 0, else −80 dB.
    static float Decibels(float volume);

    void Update() override;
};

}  // namespace ZarvoGame::UIElements
