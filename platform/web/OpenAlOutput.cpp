/*
 * Plays clips as OpenAL sources, with playing_ mapping each voice to its source, its buffer and
 * the time of its next state check. Start uploads or reuses a buffer, takes a source and records
 * the voice; Update finds voices that have ended. Stop, StopAll and Update all hand sources back
 * through Release, which refills the spare list that TakeSource draws from. Buffers outlive their
 * voices and go only when the cache is full or the output is destroyed.
 */
#include "platform/web/OpenAlOutput.h"

#include "platform/audio/AudioClip.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten.h>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

namespace engine {

/// The audio system's device on the web build (declared where AudioSystem opens its device).
std::unique_ptr<AudioOutput> OpenBrowserAudioOutput(const AudioSettings& settings, std::string& error) {
    return OpenAlOutput::Open(settings, error);
}

// A failure at any step frees what was opened before it, sets error and returns null. Once the
// output holds the device and context, its destructor closes them.
std::unique_ptr<OpenAlOutput> OpenAlOutput::Open(const AudioSettings& settings, std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "this browser has no Web Audio";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "no OpenAL context";
        return nullptr;
    }
    std::unique_ptr<OpenAlOutput> output(new OpenAlOutput());
    output->device_ = device;
    output->context_ = context;
    output->maxVoices_ = std::max(settings.voices, 1);
    return output;
}

void OpenAlOutput::Resume() {
    // The checks make this a no-op before a context exists, so it may be called before Open.
    EM_ASM({
        if (typeof AL == 'undefined' || !AL.currentCtx) return;
        var audio = AL.currentCtx.audioCtx;
        if (audio && audio.state != 'running' && audio.resume) audio.resume();
    });
}

OpenAlOutput::~OpenAlOutput() {
    // Order matters: sources go before the buffers they may hold, and the context is made
    // non-current before it is destroyed and its device closed.
    StopAll();
    for (ALuint source : spareSources_) alDeleteSources(1, &source);
    for (const auto& [key, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

std::string OpenAlOutput::Description() const {
    return "OpenAL on Web Audio";
}

unsigned OpenAlOutput::BufferFor(const AudioClip& clip) {
    // A clip whose revision changes gets a new key and so a fresh upload; the buffer of the old
    // revision stays until ForgetIdleBuffers finds it unused.
    const auto key = std::make_pair(clip.GetInstanceID(), clip.revision());
    if (auto it = buffers_.find(key); it != buffers_.end()) return it->second;
    // The sweep spares buffers in use, so the map can grow past the limit when that many are
    // playing.
    if (buffers_.size() >= kMaxIdleBuffers) ForgetIdleBuffers();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto bytes = static_cast<ALsizei>(clip.samples().size() * sizeof(std::int16_t));
    alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples().data(),
                 bytes, clip.frequency());
    // Nothing is cached on failure, and the 0 makes Start return false; a later Start tries the
    // upload again.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.emplace(key, buffer);
    return buffer;
}

void OpenAlOutput::ForgetIdleBuffers() {
    std::set<ALuint> used;
    for (const auto& [voice, playing] : playing_) used.insert(playing.buffer);
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        // Several voices may share one buffer, so it stays as long as any entry of playing_ names
        // it.
        if (used.count(it->second)) {
            ++it;
            continue;
        }
        alDeleteBuffers(1, &it->second);
        it = buffers_.erase(it);
    }
}

unsigned OpenAlOutput::TakeSource() {
    if (!spareSources_.empty()) {
        const ALuint source = spareSources_.back();
        spareSources_.pop_back();
        return source;
    }
    ALuint source = 0;
    alGenSources(1, &source);
    return alGetError() == AL_NO_ERROR ? source : 0;
}

// Leaves playing_ alone, so StopAll can call it while iterating; callers erase the entry
// themselves.
void OpenAlOutput::Release(const Playing& playing) {
    ALuint source = playing.source;
    alSourceStop(source);
    if (static_cast<int>(spareSources_.size()) >= maxVoices_) {
        alDeleteSources(1, &source);
        return;
    }
    alSourcei(source, AL_BUFFER, 0);  // a buffer still attached could not be deleted
    spareSources_.push_back(source);
}

bool OpenAlOutput::Start(VoiceId voice, const VoiceStart& start) {
    const AudioClip* clip = start.clip;
    if (!clip || clip->samples().empty() || clip->frequency() <= 0) return false;
    // Returns the sources of ended voices first, so that they don't count against maxVoices_
    // below.
    Update();
    if (static_cast<int>(playing_.size()) >= maxVoices_) return false;
    const ALuint buffer = BufferFor(*clip);
    if (!buffer) return false;
    const ALuint source = TakeSource();
    if (!source) return false;
    // The lower bound also keeps the division by pitch below away from zero.
    const float pitch = std::clamp(start.pitch, 0.05f, 8.0f);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, std::clamp(start.gain, 0.0f, 1.0f));
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    // Infinity keeps a loop from ever being due in Update, so it ends only through Stop, StopAll
    // or a new Start of the same voice.
    Playing playing{source, buffer, std::numeric_limits<double>::infinity()};
    if (!start.loop) {
        // samples() interleaves the channels, hence the division: 88200 stereo samples are 44100
        // frames, which at 44100 Hz and pitch 2 last 500 ms.
        const double frames = static_cast<double>(clip->samples().size()) / std::max(clip->channels(), 1);
        playing.checkAt = emscripten_get_now() + frames / clip->frequency() / pitch * 1000.0;
    }
    // The voice's former sound is released only now, so a Start that fails leaves it playing. The
    // erase is needed because emplace would not replace an existing entry.
    if (auto old = playing_.find(voice); old != playing_.end()) {
        Release(old->second);
        playing_.erase(old);
    }
    playing_.emplace(voice, playing);
    return true;
}

void OpenAlOutput::Stop(VoiceId voice) {
    auto it = playing_.find(voice);
    if (it == playing_.end()) return;
    Release(it->second);
    playing_.erase(it);
}

void OpenAlOutput::StopAll() {
    for (const auto& [voice, playing] : playing_) Release(playing);
    playing_.clear();
}

void OpenAlOutput::SetGain(VoiceId voice, float gain) {
    if (auto it = playing_.find(voice); it != playing_.end())
        alSourcef(it->second.source, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

bool OpenAlOutput::IsPlaying(VoiceId voice) const {
    // A voice started before the page's audio may run is "playing" (it waits), not ended; one
    // that ended is dropped by the next Update.
    return playing_.count(voice) != 0;
}

void OpenAlOutput::Update() {
    const double now = emscripten_get_now();
    for (auto it = playing_.begin(); it != playing_.end();) {
        Playing& playing = it->second;
        if (now < playing.checkAt) {
            ++it;
            continue;
        }
        // Starts as stopped, so a query that writes nothing releases the voice instead of keeping
        // it forever.
        ALint state = AL_STOPPED;
        alGetSourcei(playing.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            Release(playing);
            it = playing_.erase(it);
        } else {
            playing.checkAt = now + kRecheckMs;
            ++it;
        }
    }
}

}  // namespace engine
