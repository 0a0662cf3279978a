/*
 * Starts and stops sounds for a scene object by asking the current AudioSystem, and keeps only the
 * voice ids it gets back. One id stands for the source's own clip and a list holds its one-shots;
 * 0 means no voice. Disabling or destroying the source ends both kinds through Stop.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

#include <algorithm>

namespace engine {

RS_DEFINE(AudioSource, "engine") {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mixer", &AudioSource::mixer)
        .Field("group", &AudioSource::group)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

namespace {

// The flag is shared by all sources on the thread, so the warning appears once however many of
// them try to play.
AudioSystem* RunningSystem() {
    AudioSystem* system = AudioSystem::Current();
    static thread_local bool reported = false;
    if (!system && !reported) {
        reported = true;
        Log::Warning("Audio: no audio system is running; sounds are not played");
    }
    return system;
}

}  // namespace

void AudioSource::Play() {
    AudioClip* own = clip.Get();
    if (!own) {
        if (!reportedNoClip_) {
            reportedNoClip_ = true;
            Log::Warning("AudioSource on \"{}\": Play without a clip", GetSceneObject().Name());
        }
        return;
    }
    AudioSystem* system = RunningSystem();
    if (!system) return;
    if (voice_) system->Stop(voice_);
    // This is 0 when the voice could not start, which isPlaying reads as not playing.
    voice_ = system->Play(*this);
}

void AudioSource::Stop() {
    // Asks for the system directly, not through RunningSystem, so stopping without one logs
    // nothing. The ids are dropped either way, which makes a second Stop harmless when OnDestroy
    // follows OnDisable.
    AudioSystem* system = AudioSystem::Current();
    if (system) {
        if (voice_) system->Stop(voice_);
        for (VoiceId shot : oneShots_) system->Stop(shot);
    }
    voice_ = 0;
    oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource on \"{}\": PlayOneShot without a clip", GetSceneObject().Name());
        return;
    }
    AudioSystem* system = RunningSystem();
    if (!system) return;
    // Dropping ended ids before each new one keeps the list from growing with every shot ever
    // played.
    ForgetEndedOneShots();
    if (VoiceId shot = system->PlayOneShot(*this, *oneShot, volumeScale)) oneShots_.push_back(shot);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* system = AudioSystem::Current();
    return system && voice_ && system->IsPlaying(voice_);
}

void AudioSource::ForgetEndedOneShots() {
    const AudioSystem* system = AudioSystem::Current();
    std::erase_if(oneShots_, [system](VoiceId shot) { return !system || !system->IsPlaying(shot); });
}

void AudioSource::OnEnable() {
    // Testing `clip` first spares a source without one the warning in Play.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
