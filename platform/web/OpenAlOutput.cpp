#include "platform/web/OpenAlOutput.h"

#include "platform/audio/AudioClip.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten.h>

#include <algorithm>
#include <set>
#include <vector>

namespace engine {

/// The audio system's device on the web build (declared where AudioSystem opens its device).
std::unique_ptr<AudioOutput> OpenBrowserAudioOutput(const AudioSettings& settings, std::string& error) {
    return OpenAlOutput::Open(settings, error);
}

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
    EM_ASM({
        if (typeof AL == 'undefined' || !AL.currentCtx) return;
        var audio = AL.currentCtx.audioCtx;
        if (audio && audio.state != 'running' && audio.resume) audio.resume();
    });
}

OpenAlOutput::~OpenAlOutput() {
    StopAll();
    for (const auto& [key, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

std::string OpenAlOutput::Description() const {
    return "OpenAL on Web Audio";
}

unsigned OpenAlOutput::BufferFor(const AudioClip& clip) {
    const auto key = std::make_pair(clip.GetInstanceID(), clip.revision());
    if (auto it = buffers_.find(key); it != buffers_.end()) return it->second;
    if (buffers_.size() >= kMaxIdleBuffers) ForgetIdleBuffers();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto bytes = static_cast<ALsizei>(clip.samples().size() * sizeof(std::int16_t));
    alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples().data(),
                 bytes, clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.emplace(key, buffer);
    return buffer;
}

void OpenAlOutput::ForgetIdleBuffers() {
    std::set<ALuint> used;
    for (const auto& [voice, source] : sources_) {
        ALint buffer = 0;
        alGetSourcei(source, AL_BUFFER, &buffer);
        used.insert(static_cast<ALuint>(buffer));
    }
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (used.count(it->second)) {
            ++it;
            continue;
        }
        alDeleteBuffers(1, &it->second);
        it = buffers_.erase(it);
    }
}

bool OpenAlOutput::Start(VoiceId voice, const VoiceStart& start) {
    if (!start.clip || start.clip->samples().empty() || start.clip->frequency() <= 0) return false;
    Update();
    if (static_cast<int>(sources_.size()) >= maxVoices_) return false;
    const ALuint buffer = BufferFor(*start.clip);
    if (!buffer) return false;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return false;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, std::clamp(start.gain, 0.0f, 1.0f));
    alSourcef(source, AL_PITCH, std::clamp(start.pitch, 0.05f, 8.0f));
    alSourcei(source, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    sources_[voice] = source;
    return true;
}

void OpenAlOutput::Stop(VoiceId voice) {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
}

void OpenAlOutput::StopAll() {
    for (const auto& [voice, source] : sources_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    sources_.clear();
}

void OpenAlOutput::SetGain(VoiceId voice, float gain) {
    if (auto it = sources_.find(voice); it != sources_.end())
        alSourcef(it->second, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

bool OpenAlOutput::IsPlaying(VoiceId voice) const {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    // A voice started before the page's audio may run is "playing" (it waits), not ended.
    return state == AL_PLAYING || state == AL_INITIAL || state == AL_PAUSED;
}

void OpenAlOutput::Update() {
    for (auto it = sources_.begin(); it != sources_.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->second, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            alDeleteSources(1, &it->second);
            it = sources_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
