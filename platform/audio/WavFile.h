#pragma once
// Writes 16-bit PCM WAV files byte for byte the same on every run (no timestamps, no padding
// beyond the format), so generated clips can be committed and checked. Reads PCM WAV files
// (8, 16, 24 or 32-bit integers, 32-bit floats) where no SDL is there to read them (the web).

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
    /// Samples of a whole file as 16-bit PCM, interleaved. False with `error` for anything that is
    /// not a mono or stereo PCM or float WAV, and for chunks that claim more bytes than the file has.
    static bool Decode(const std::vector<std::uint8_t>& bytes, std::vector<std::int16_t>& samples,
                       int& frequency, int& channels, std::string& error);
    /// Writes bytes to `path`; false (and `error`) when the file cannot be written.
    static bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                      std::string& error);
};

}  // namespace engine
