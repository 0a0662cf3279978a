#pragma once
// One sound the null output would have played, as tests read it.

#include <string>

namespace engine {

struct PlayedSound {
    std::string clip;     ///< The clip's name.
    float volume = 1.0f;  ///< Source volume times one-shot scale, before the mixer.
    float gain = 1.0f;    ///< Final gain, mixer included.
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    double time = 0.0;  ///< Real seconds since start.
    int frame = 0;
};

}  // namespace engine
