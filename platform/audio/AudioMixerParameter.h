#pragma once
// One exposed mixer parameter: a named volume in decibels for one group.

#include "platform/core/FieldCodec.h"

#include <string>

namespace engine {

struct AudioMixerParameter {
    /// The name callers use with SetFloat/GetFloat, e.g. "MusicVolume".
    std::string name;
    /// The group whose volume it sets, e.g. "Music"; "Master" scales every group.
    std::string group;
    /// Decibels, -80 (silent) .. +20.
    float value = 0.0f;

    static void Describe(RecordFields<AudioMixerParameter>& r) {
        r.Field("name", &AudioMixerParameter::name)
            .Field("group", &AudioMixerParameter::group)
            .Field("value", &AudioMixerParameter::value);
    }
};

}  // namespace engine
