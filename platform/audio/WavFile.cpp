/*
 * Turns 16-bit samples into the bytes of a WAV file and back, and puts finished bytes on disk.
 * Encoding appends every field to one vector in file order. Decoding walks the chunks from the
 * front, remembers the format when it passes "fmt " and converts the samples at the first "data"
 * chunk, so the format has to come first. Integers go through small byte helpers and keep their
 * layout whatever the byte order of the machine. Unusable input is reported as false with a text
 * in the error argument.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// Lowest byte first: 0x01020304 is appended as 04 03 02 01.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Each byte is widened to unsigned 32 bits before the shift, so a high p[3] does not land in the
// sign bit of an int. The caller makes sure four bytes are readable.
std::uint32_t Get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The array type admits four-character literals; their terminator is not compared.
bool IsTag(const std::uint8_t* p, const char (&tag)[5]) {
    return std::memcmp(p, tag, 4) == 0;
}

/// One sample of `bits` at `p` as 16-bit.
std::int16_t ToSample16(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float value = 0.0f;
        std::memcpy(&value, p, sizeof value);  // little-endian like every target we build for
        // A NaN would pass through the clamp unchanged and has no meaningful rounding, so it
        // becomes silence, as infinities do.
        if (!std::isfinite(value)) return 0;
        // Full scale is symmetric here: 1.0 gives 32767 and -1.0 gives -32767.
        return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    }
    switch (bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 128 gives 0, 0 gives -32768 and 255
            // gives 32512.
            return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) << 8);
        case 16:
            return static_cast<std::int16_t>(Get16(p));
        default:  // 24 and 32: the top 16 bits
            // The top bytes come last, at offset 1 of a 24-bit sample and 2 of a 32-bit one. The
            // lower bits are dropped, not rounded.
            return static_cast<std::int16_t>(Get16(p + bits / 8 - 2));
    }
}

}  // namespace

bool WavFile::Decode(const std::vector<std::uint8_t>& bytes, std::vector<std::int16_t>& samples,
                     int& frequency, int& channels, std::string& error) {
    const std::size_t size = bytes.size();
    if (size < 12 || !IsTag(bytes.data(), "RIFF") || !IsTag(bytes.data() + 8, "WAVE")) {
        error = "not a WAV file";
        return false;
    }
    int format = 0, bits = 0;
    channels = 0;
    frequency = 0;
    bool haveFormat = false;
    // A chunk header takes 8 bytes; a shorter remainder at the end is ignored.
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t length = Get32(chunk + 4);
        // Subtracting from the size, which the loop condition keeps from going below zero, avoids
        // a sum with an untrusted length that could wrap around.
        if (length > size - at - 8) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        const std::uint8_t* body = chunk + 8;
        if (IsTag(chunk, "fmt ")) {
            if (length < 16) {
                error = "the format chunk is too short";
                return false;
            }
            format = Get16(body);
            // The sub-format starts at byte 24 of the body and its first two bytes hold the format
            // code, hence the 26 bytes needed.
            if (format == 0xFFFE && length >= 26) format = Get16(body + 24);  // extensible: the sub-format
            channels = Get16(body + 2);
            // The cap is applied while the value is unsigned, so a huge rate cannot turn negative
            // in the cast.
            frequency = static_cast<int>(std::min<std::uint32_t>(Get32(body + 4), 384000));
            bits = Get16(body + 14);
            haveFormat = true;
        } else if (IsTag(chunk, "data")) {
            if (!haveFormat) {
                error = "the samples come before their format";
                return false;
            }
            const bool isFloat = format == 3 && bits == 32;
            if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat) {
                error = "only PCM and 32-bit float files are supported";
                return false;
            }
            if (channels < 1 || channels > 2 || frequency <= 0) {
                error = "only mono and stereo files are supported";
                return false;
            }
            const std::size_t step = static_cast<std::size_t>(bits / 8);
            // Rounds down to whole frames: 10 bytes of 16-bit stereo give 10 / 2 / 2 * 2 = 4
            // samples, and the last 2 bytes are left out.
            const std::size_t count =
                length / step / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels);
            samples.resize(count);
            for (std::size_t i = 0; i < count; ++i) samples[i] = ToSample16(body + i * step, bits, isFloat);
            return true;
        }
        // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14. A missing final pad byte only takes the
        // position past the end, which ends the loop.
        at += 8 + length + (length & 1);  // chunks are padded to an even length
    }
    error = "the file has no samples";
    return false;
}

std::vector<std::uint8_t> WavFile::Encode(const std::vector<std::int16_t>& samples, int frequency,
                                          int channels) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto blockAlign = static_cast<std::uint16_t>(channels * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36. Samples
    // of two bytes keep the data even, so no pad byte is due.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(frequency));
    // Bytes per second: 44100 Hz mono gives 44100 * 2 = 88200.
    Put32(out, static_cast<std::uint32_t>(frequency) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t sample : samples) Put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

bool WavFile::Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                    std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open " + path.string() + " for writing";
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace engine
