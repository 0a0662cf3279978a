/*
 * Runs the voices of the game: it starts them on an output, tracks each by id and keeps its gain
 * in step with source volume and mixer. Both Play and the PlayOneShot overloads end in StartVoice,
 * which records a voice only after the output accepted it. AfterUpdate then drops ended voices and
 * sends changed gains. Sources and the feedback sound player find the system through Current, a
 * slot held per thread that the constructor fills and the destructor clears.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#ifndef __EMSCRIPTEN__
#include "platform/audio/SdlMixerOutput.h"
#endif
#include "platform/base/Log.h"
#include "platform/content/AssetDatabase.h"
#include "platform/services/FeedbackSequenceSounds.h"

#include <algorithm>
#include <cmath>

namespace engine {
#ifdef __EMSCRIPTEN__
// The browser's device (platform/web/OpenAlOutput.cpp): OpenAL over Web Audio.
std::unique_ptr<AudioOutput> OpenBrowserAudioOutput(const AudioSettings& settings, std::string& error);
#endif
namespace {

constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 8.0f;

AudioSystem*& CurrentSlot() {
    static thread_local AudioSystem* current = nullptr;
    return current;
}

// NaN needs its own case because std::clamp would pass it through.
float SafeVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// A finite pitch is limited, so 0 becomes 0.05 and 20 becomes 8; NaN and infinity fall back to
// normal speed.
float SafePitch(float pitch) {
    return std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
}

}  // namespace

AudioSystem::AudioSystem(const AudioSettings& settings) {
    if (!settings.headless) {
        std::string error;
#ifdef __EMSCRIPTEN__
        output_ = OpenBrowserAudioOutput(settings, error);
#else
        output_ = SdlMixerOutput::Open(settings, error);
#endif
        if (!output_) Log::Info("Audio: no audio device ({}); the game runs silently", error);
    }
    // Reached in a headless run and also when opening the device failed. From here on output_ is
    // set, so the other methods use it without a null check. recording_ only points into the
    // object that output_ owns.
    if (!output_) {
        auto recording = std::make_unique<NullAudioOutput>();
        recording_ = recording.get();
        output_ = std::move(recording);
    }
    if (CurrentSlot()) Log::Warning("Audio: a second audio system replaces the running one");
    CurrentSlot() = this;
    // The callback captures nothing and looks up the current system at each call, so it never
    // holds a pointer to a system that is gone.
    FeedbackSequenceSounds::SetPlayer([](const std::string& clip, float volume, float pitch) {
        if (AudioSystem* system = AudioSystem::Current()) system->PlayOneShot(clip, volume, pitch);
    });
}

AudioSystem::~AudioSystem() {
    output_->StopAll();
    // A system that was replaced by a later one must leave the slot and the player alone, since
    // they now serve the other.
    if (CurrentSlot() == this) {
        CurrentSlot() = nullptr;
        FeedbackSequenceSounds::SetPlayer({});
    }
}

AudioSystem* AudioSystem::Current() {
    return CurrentSlot();
}

AudioClip* AudioSystem::FindClip(const std::string& name) {
    // A cached reference may have become empty; the name is then loaded again.
    if (auto it = clips_.find(name); it != clips_.end())
        if (AudioClip* cached = it->second.Get()) return cached;
    std::string error;
    DataAsset* asset =
        name.empty() ? nullptr : AssetDatabase::LoadQuietly(std::string(kClipFolder) + "/" + name, error);
    auto* found = dynamic_cast<AudioClip*>(asset);
    if (!found) {
        // Misses are not cached, so each call tries the load again, but the warning comes once per
        // name.
        if (reportedUnknown_.insert(name).second)
            Log::Warning("Audio: no clip named \"{}\" (looked for {}/{}.json)", name, kClipFolder, name);
        return nullptr;
    }
    clips_[name] = found;
    return found;
}

// A one-shot scale of 0.5 on a source at volume 0.8 gives 0.4. The source's volume is read live,
// so changes reach sounds already playing. A voice without a source uses its own volume alone.
float AudioSystem::VolumeOf(const Voice& voice) const {
    const AudioSource* source = voice.source.Get();
    return SafeVolume(voice.volume) * (source ? SafeVolume(source->volume) : 1.0f);
}

float AudioSystem::GainOf(const Voice& voice) const {
    const AudioMixer* mixer = voice.mixer.Get();
    return VolumeOf(voice) * (mixer ? mixer->GroupVolume(voice.group) : 1.0f);
}

// Returns 0 when the clip has no samples or the output refuses the voice. Pitch and loop are
// handed over only here; later updates touch nothing but the gain.
VoiceId AudioSystem::StartVoice(const AudioClip& clip, Voice voice, float pitch, bool loop, bool oneShot) {
    if (!clip.IsLoaded()) return 0;
    VoiceStart start;
    start.clip = &clip;
    start.volume = VolumeOf(voice);
    start.gain = GainOf(voice);
    start.pitch = SafePitch(pitch);
    start.loop = loop;
    start.oneShot = oneShot;
    // The id is used up even if the start fails, so no two attempts share one.
    const VoiceId id = ++lastVoice_;
    if (!output_->Start(id, start)) return 0;
    // Remembers what the output was told, for the comparison in AfterUpdate.
    voice.gain = start.gain;
    voices_.emplace(id, std::move(voice));
    return id;
}

VoiceId AudioSystem::Play(AudioSource& source) {
    const AudioClip* clip = source.clip.Get();
    if (!clip) return 0;
    // The own clip carries a scale of 1, which leaves the source's volume as its whole volume.
    return StartVoice(*clip, Voice{&source, source.mixer, source.group, 1.0f, 1.0f}, source.pitch,
                      source.loop, false);
}

VoiceId AudioSystem::PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {
    return StartVoice(clip, Voice{&source, source.mixer, source.group, volumeScale, 1.0f}, source.pitch,
                      false, true);
}

VoiceId AudioSystem::PlayOneShot(const std::string& clipName, float volume, float pitch) {
    const AudioClip* clip = FindClip(clipName);
    if (!clip) return 0;
    return StartVoice(*clip, Voice{nullptr, namedSoundMixer_, kNamedSoundGroup, volume, 1.0f}, pitch, false,
                      true);
}

void AudioSystem::Stop(VoiceId voice) {
    // An id that has ended or was never known erases nothing, so the output is not called and
    // callers may pass stale ids.
    if (voices_.erase(voice)) output_->Stop(voice);
}

void AudioSystem::StopAll() {
    output_->StopAll();
    voices_.clear();
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    return voices_.count(voice) && output_->IsPlaying(voice);
}

void AudioSystem::AfterUpdate(float, float) {
    // The output goes first so that voices it finds ended are removed in the same frame.
    output_->Update();
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!output_->IsPlaying(it->first)) {
            it = voices_.erase(it);
            continue;
        }
        const float gain = GainOf(it->second);
        // Compares with the gain last sent, not last computed, so a slow fade is not lost: steps
        // of 0.00004 add up to 0.00012 on the third frame and are sent then.
        if (std::abs(gain - it->second.gain) > 1e-4f) {
            it->second.gain = gain;
            output_->SetGain(it->first, gain);
        }
        ++it;
    }
}

void AudioSystem::Quit() {
    StopAll();
}

}  // namespace engine
