#pragma once
// The device output: SDL2_mixer channels, one voice per channel. Clips are converted to the
// device format once per clip and pitch (pitch is done by resampling) and kept.

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSettings.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace engine {

class SdlMixerOutput : public AudioOutput {
public:
    /// Opens the default audio device (SDL_AUDIODRIVER picks the driver). Returns null and
    /// fills `error` when there is none.
    static std::unique_ptr<SdlMixerOutput> Open(const AudioSettings& settings, std::string& error);
    ~SdlMixerOutput() override;
    SdlMixerOutput(const SdlMixerOutput&) = delete;
    SdlMixerOutput& operator=(const SdlMixerOutput&) = delete;

    std::string Description() const override;
    bool Start(VoiceId voice, const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    void SetGain(VoiceId voice, float gain) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update() override;

    /// Converted clips kept for reuse.
    std::size_t CachedChunks() const { return chunks_.size(); }

private:
    SdlMixerOutput() = default;

    struct ChunkKey {
        int clip;
        std::uint64_t revision;
        int pitch;  // hundredths
        auto operator<=>(const ChunkKey&) const = default;
    };
    struct Chunk {
        std::vector<std::uint8_t> data;  // device format; the Mix_Chunk points into it
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
    void EvictIdleChunks();
    int ChannelOf(VoiceId voice) const;

    int frequency_ = 0;
    std::uint16_t format_ = 0;
    int channels_ = 0;
    std::string driver_;
    std::map<ChunkKey, Chunk> chunks_;
    std::vector<VoiceId> voiceOnChannel_;  // 0: free
    std::unordered_map<VoiceId, int> channelOfVoice_;
};

}  // namespace engine
