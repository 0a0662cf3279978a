#pragma once
// Writes 16-bit PCM WAV files byte for byte the same on every run (no timestamps, no padding
// beyond the format), so generated clips can be committed and checked.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class WavFile {
public:
    /// The whole file: RIFF header, "fmt " and "data" chunks, little-endian.
    static std::vector<std::uint8_t> Encode(const std::vector<std::int16_t>& samples, int frequency,
                                            int channels = 1);
    /// Writes bytes to `path`; false (and `error`) when the file cannot be written.
    static bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                      std::string& error);
};

}  // namespace engine
