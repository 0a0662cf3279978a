#pragma once
// Plays sounds for the engine: the SDL2_mixer device when there is one, else the null output
// that records what would have played. Keeps each voice's gain up to date with its source's
// volume and its mixer group. Installs itself as the player of feedback-sequence sounds.
//
// The application creates it before its Application (it installs itself as Current()), adds it
// with Application::AddSystem and destroys it after the run; only one at a time. Main thread only.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace engine {

class AudioSource;

class AudioSystem : public EngineSystem {
public:
    /// Content folder of clips played by name: "Sounds/<name>".
    static constexpr const char* kClipFolder = "Sounds";
    /// Group of sounds played by name (feedback steps).
    static constexpr const char* kNamedSoundGroup = "SFX";

    /// Opens the device unless `settings.headless`; without a device it records (logged once).
    explicit AudioSystem(const AudioSettings& settings = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The running audio system, or nullptr.
    static AudioSystem* Current();

    bool HasDevice() const { return recording_ == nullptr; }
    std::string OutputDescription() const { return output_->Description(); }
    /// The null output's record of started sounds; nullptr when a device plays them.
    NullAudioOutput* Recording() { return recording_; }

    /// The clip named `name`: the content asset "Sounds/<name>" (or one added under that path).
    /// Unknown names log one warning each and give nullptr.
    AudioClip* FindClip(const std::string& name);

    /// The source's own clip (`clip`, looping as set). Returns 0 when nothing started.
    VoiceId Play(AudioSource& source);
    /// A clip over whatever the source plays, at the source's volume times `volumeScale`.
    VoiceId PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale);
    /// A clip by name, through the named-sound mixer's "SFX" group.
    VoiceId PlayOneShot(const std::string& clipName, float volume = 1.0f, float pitch = 1.0f);
    void Stop(VoiceId voice);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    std::size_t ActiveVoices() const { return voices_.size(); }

    /// The mixer that sounds played by name go through (none: full volume).
    void SetNamedSoundMixer(AudioMixer* mixer) { namedSoundMixer_ = mixer; }

    /// Forgets ended voices and pushes changed volumes (source volume, mixer levels).
    void AfterUpdate(float deltaTime, float unscaledDeltaTime) override;
    void Quit() override;
    /// After the frame's behaviours and tweens.
    int SystemOrder() const override { return 500; }

private:
    struct Voice {
        Ref<AudioSource> source;  // empty for sounds played by name
        Ref<AudioMixer> mixer;
        std::string group;
        float volume = 1.0f;  // one-shot scale, or the volume of a named sound
        float gain = 1.0f;    // as last sent to the output
    };

    VoiceId StartVoice(const AudioClip& clip, Voice voice, float pitch, bool loop, bool oneShot);
    float GainOf(const Voice& voice) const;
    float VolumeOf(const Voice& voice) const;

    std::unique_ptr<AudioOutput> output_;
    NullAudioOutput* recording_ = nullptr;
    std::unordered_map<VoiceId, Voice> voices_;
    std::map<std::string, Ref<AudioClip>> clips_;
    std::set<std::string> reportedUnknown_;
    Ref<AudioMixer> namedSoundMixer_;
    VoiceId lastVoice_ = 0;
};

}  // namespace engine
