#pragma once
// Every frame, sets a named mixer parameter to a curve of where a shared value sits between a
// minimum and a maximum.

#include "framework/variables/FloatReference.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/AnimationCurve.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

#include <string>

namespace ZarvoGame::UIElements {

class AudioParameterSetter : public engine::Behaviour {
    RS_OBJECT(AudioParameterSetter, engine::Behaviour)
public:
    engine::Ref<engine::AudioMixer> mixer;
    /// An exposed mixer parameter.
    std::string parameterName;
    VariablesReferences::FloatReference variable;
    VariablesReferences::FloatReference min;
    VariablesReferences::FloatReference max;
    /// Decibels over 0..1.
    engine::AnimationCurve curve;

    void Update() override;
};

}  // namespace ZarvoGame::UIElements
