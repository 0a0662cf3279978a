#pragma once
// A sound: 16-bit samples in memory, loaded from a WAV or OGG file next to its asset or made
// by code. Content: Sounds/coin.json {"type": "AudioClip", "fields": {"file": "coin.wav"}}.

#include "platform/core/DataAsset.h"
#include "platform/core/TypeRegistry.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip : public DataAsset {
    RS_OBJECT(AudioClip, DataAsset)
public:
    /// The sound file, relative to the asset's folder (".wav" or ".ogg").
    std::string file;

    /// A clip from samples made in code (interleaved when `channels` is 2).
    static std::unique_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int frequency, int channels = 1);

    /// Decodes `file` after content loading; a missing or bad file logs one error.
    void OnLoaded() override;
    /// Replaces the samples with a decoded file. Logs an error and returns false on failure.
    bool LoadFile(const std::filesystem::path& path);
    /// Replaces the samples.
    void SetSamples(std::vector<std::int16_t> samples, int frequency, int channels);

    bool IsLoaded() const { return !samples_.empty(); }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    /// Samples per channel.
    std::size_t frames() const;
    /// Seconds at pitch 1.
    float length() const;
    /// Grows whenever the samples change (outputs cache converted copies by it).
    std::uint64_t revision() const { return revision_; }

private:
    std::vector<std::int16_t> samples_;
    int frequency_ = 0;
    int channels_ = 1;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
