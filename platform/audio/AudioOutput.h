#pragma once
// Where voices go: the SDL2_mixer device, or the null output of headless runs.
// Main thread only.

#include <cstdint>
#include <string>

namespace engine {

class AudioClip;

/// Names one started sound for its whole life; never reused within a run.
using VoiceId = std::uint64_t;

/// Everything an output needs to start a voice.
struct VoiceStart {
    const AudioClip* clip = nullptr;
    float volume = 1.0f;  ///< Source volume times one-shot scale, before the mixer (for records).
    float gain = 1.0f;    ///< Final linear gain, mixer included.
    float pitch = 1.0f;   ///< Playback speed; 2 is an octave up and half as long.
    bool loop = false;
    bool oneShot = false;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// What plays the sound, e.g. "SDL2_mixer (pulseaudio, 44100 Hz, 2 channels)".
    virtual std::string Description() const = 0;
    /// Starts a voice; false when it cannot be played (it is then not playing).
    virtual bool Start(VoiceId voice, const VoiceStart& start) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Once per frame: forget voices that ended.
    virtual void Update() = 0;
};

}  // namespace engine
