/*
 * Plays voices on SDL_mixer channels, with clips converted to the device's format. Start gets a
 * chunk from ChunkFor, takes a channel and records the pairing in voiceOnChannel_ and
 * channelOfVoice_, which mirror each other and must change together. Stop and SetGain find the
 * channel through that pairing and ignore unknown voices. Update has to run regularly to clear the
 * pairings of sounds that ended by themselves. Converted chunks are cached and must outlive any
 * channel playing them.
 */
#include "platform/audio/SdlMixerOutput.h"

#include "platform/audio/AudioClip.h"
#include "platform/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace engine {
namespace {

constexpr std::size_t kMaxCachedChunks = 128;

int MixVolume(float gain) {
    // MIX_MAX_VOLUME is 128, so gain 0.5 becomes 64. Gains above 1 play at full volume, so a mixer
    // boost past that is not heard.
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerOutput> SdlMixerOutput::Open(const AudioSettings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // The device may choose its own rate and channel count but not its sample format. The values
    // it settled on are read back below, because ChunkFor converts to them.
    const int allowed = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
    if (Mix_OpenAudioDevice(settings.frequency, AUDIO_S16SYS, settings.channels, settings.bufferFrames,
                            nullptr, allowed) != 0) {
        error = Mix_GetError();
        // Balances the init above, since no object exists yet whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerOutput> output(new SdlMixerOutput());
    Mix_QuerySpec(&output->frequency_, &output->format_, &output->channels_);
    const char* driver = SDL_GetCurrentAudioDriver();
    output->driver_ = driver ? driver : "unknown";
    // The table is sized by the count SDL_mixer actually allocated, as channel numbers index it
    // directly.
    const int voices = Mix_AllocateChannels(std::max(settings.voices, 1));
    output->voiceOnChannel_.assign(static_cast<std::size_t>(voices), 0);
    return output;
}

SdlMixerOutput::~SdlMixerOutput() {
    // Playback stops first because the channels read from the chunks, and the chunks are freed
    // while the mixer is still open.
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerOutput::Description() const {
    return "SDL2_mixer (" + driver_ + ", " + std::to_string(frequency_) + " Hz, " +
           std::to_string(channels_) + " channels)";
}

Mix_Chunk* SdlMixerOutput::ChunkFor(const AudioClip& clip, float pitch) {
    // Pitch is rounded to hundredths, so 1.0 and 1.004 share one chunk. A changed clip revision
    // makes a new entry.
    const ChunkKey key{clip.GetInstanceID(), clip.revision(), static_cast<int>(std::lround(pitch * 100.0f))};
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;
    if (chunks_.size() >= kMaxCachedChunks) EvictIdleChunks();

    // Resampling from a pretended source rate plays the clip faster or slower: that is pitch.
    const int sourceRate = std::max(1, static_cast<int>(std::lround(clip.frequency() * key.pitch / 100.0)));
    // A 22050 Hz clip at pitch 2 now counts as 44100 Hz, so a 44100 Hz device gets half as many
    // frames as at pitch 1. The lower limit of 1 keeps the rate positive for tiny or zero pitches.
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), sourceRate,
                                         format_, static_cast<Uint8>(channels_), frequency_);
    if (needed < 0) {
        Log::Warning("Audio: cannot convert clip \"{}\": {}", clip.Name(), SDL_GetError());
        return nullptr;
    }
    const std::size_t bytes = clip.samples().size() * sizeof(std::int16_t);
    Chunk entry;
    // SDL converts in place and may need len_mult times the source size on the way, so the buffer
    // is made that large before the copy.
    entry.data.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(entry.data.data(), clip.samples().data(), bytes);
    std::size_t converted = bytes;
    // Zero means the formats already match, and the copied samples are used as they are.
    if (needed > 0) {
        cvt.buf = entry.data.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Warning("Audio: cannot convert clip \"{}\": {}", clip.Name(), SDL_GetError());
            return nullptr;
        }
        converted = static_cast<std::size_t>(cvt.len_cvt);
    }
    entry.data.resize(converted);
    // The chunk refers to this buffer without copying it, so the final resize comes first and the
    // vector must live as long as the chunk.
    entry.chunk = Mix_QuickLoad_RAW(entry.data.data(), static_cast<Uint32>(entry.data.size()));
    if (!entry.chunk) {
        Log::Warning("Audio: cannot load clip \"{}\": {}", clip.Name(), Mix_GetError());
        return nullptr;
    }
    // The vector's buffer does not move when the entry is moved into the map.
    return chunks_.emplace(key, std::move(entry)).first->second.chunk;
}

// Frees cached chunks that no channel is playing. If all are in use nothing goes, and the cache
// may grow past its limit for a while.
void SdlMixerOutput::EvictIdleChunks() {
    std::set<Mix_Chunk*> inUse;
    for (int channel = 0; channel < static_cast<int>(voiceOnChannel_.size()); ++channel)
        if (Mix_Playing(channel)) inUse.insert(Mix_GetChunk(channel));
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (inUse.count(it->second.chunk)) {
            ++it;
            continue;
        }
        Mix_FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
    }
}

bool SdlMixerOutput::Start(VoiceId voice, const VoiceStart& start) {
    if (!start.clip || !start.clip->IsLoaded()) return false;
    Mix_Chunk* chunk = ChunkFor(*start.clip, start.pitch);
    if (!chunk) return false;
    // SDL_mixer takes -1 as repeat without end and 0 as play once.
    const int loops = start.loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0) {
        // Every channel is busy: the oldest sound gives way to the new one.
        const int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) {
            Mix_HaltChannel(oldest);
            channel = Mix_PlayChannel(oldest, chunk, loops);
        }
    }
    if (channel < 0 || channel >= static_cast<int>(voiceOnChannel_.size())) return false;
    // A channel keeps the volume of its previous sound, so it is set on each start.
    Mix_Volume(channel, MixVolume(start.gain));
    // The channel may still be paired with a voice that ended since the last Update or was just
    // pushed out. Left in place, the old id would go on to stop or change the new sound.
    if (const VoiceId previous = voiceOnChannel_[static_cast<std::size_t>(channel)])
        channelOfVoice_.erase(previous);
    voiceOnChannel_[static_cast<std::size_t>(channel)] = voice;
    channelOfVoice_[voice] = channel;
    return true;
}

int SdlMixerOutput::ChannelOf(VoiceId voice) const {
    auto it = channelOfVoice_.find(voice);
    return it == channelOfVoice_.end() ? -1 : it->second;
}

void SdlMixerOutput::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    voiceOnChannel_[static_cast<std::size_t>(channel)] = 0;
    channelOfVoice_.erase(voice);
}

void SdlMixerOutput::StopAll() {
    Mix_HaltChannel(-1);
    std::fill(voiceOnChannel_.begin(), voiceOnChannel_.end(), 0);
    channelOfVoice_.clear();
}

void SdlMixerOutput::SetGain(VoiceId voice, float gain) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixVolume(gain));
}

bool SdlMixerOutput::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    // The channel is asked too, because a finished voice keeps its pairing until Update.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerOutput::Update() {
    for (int channel = 0; channel < static_cast<int>(voiceOnChannel_.size()); ++channel) {
        VoiceId& voice = voiceOnChannel_[static_cast<std::size_t>(channel)];
        // Zero marks a channel without a voice. The map entry is erased first, since `voice`
        // refers to the slot that is then cleared.
        if (voice && !Mix_Playing(channel)) {
            channelOfVoice_.erase(voice);
            voice = 0;
        }
    }
}

}  // namespace engine
