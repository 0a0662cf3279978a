#pragma once
// Plays clips from a scene object: its own clip (looping or not) and one-shots over it.
// Sounds go through the running AudioSystem; without one nothing plays (logged once).

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace engine {

class AudioSource : public Behaviour {
    RS_OBJECT(AudioSource, Behaviour)
public:
    Ref<AudioClip> clip;
    /// 0..1; changes apply to sounds already playing.
    float volume = 1.0f;
    /// Playback speed (and pitch), 0.05..8.
    float pitch = 1.0f;
    bool loop = false;
    /// Plays `clip` whenever the source is enabled.
    bool playOnAwake = true;
    /// The mixer and group this source plays through; no mixer: full volume.
    Ref<AudioMixer> mixer;
    std::string group = "SFX";

    /// Starts `clip` from the beginning, stopping the previous play of it.
    void Play();
    /// Stops `clip` and every one-shot of this source.
    void Stop();
    /// Plays `oneShot` once over whatever plays, at volume × volumeScale.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    /// Whether `clip` is playing (one-shots do not count).
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ForgetEndedOneShots();
    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
    bool reportedNoClip_ = false;
};

}  // namespace engine
