// Reading WAV files without SDL (the web build's clips): the layouts the game may ship, and
// files whose chunks lie about their sizes.

#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, as WAV files store numbers: 0x1234 in 2 bytes becomes 34 12. Higher
// bytes are dropped, and bytes may be 4 at most, since a shift by 32 or more is undefined.
void Put(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Copies four characters without the terminator, so a shorter name needs filling up, as in "fmt "
// with its space.
void Tag(Bytes& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

/// A RIFF/WAVE file of the given chunks (each: tag, declared length, body).
struct Chunk {
    const char* tag;
    // Written as given, whatever the body holds. This is how a test declares 1000 bytes and
    // supplies 4.
    std::uint32_t length;
    Bytes body;
};

// Adds no padding of its own: a chunk of odd length that is followed by another must carry its pad
// byte in the body, like the LIST chunk of 3 bytes with a fourth, 0.
Bytes Riff(const std::vector<Chunk>& chunks) {
    Bytes out;
    Tag(out, "RIFF");
    Put(out, 0, 4);  // readers do not rely on the RIFF size
    Tag(out, "WAVE");
    for (const Chunk& chunk : chunks) {
        Tag(out, chunk.tag);
        Put(out, chunk.length, 4);
        out.insert(out.end(), chunk.body.begin(), chunk.body.end());
    }
    return out;
}

// Byte rate and frame size are derived from the other values: 2 channels at 8000 Hz and 16 bits
// give 32000 and 4. The division is whole, so 4-bit mono gets a frame size of 0.
Chunk Format(int format, int channels, int rate, int bits) {
    Bytes body;
    Put(body, static_cast<std::uint32_t>(format), 2);
    Put(body, static_cast<std::uint32_t>(channels), 2);
    Put(body, static_cast<std::uint32_t>(rate), 4);
    Put(body, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Put(body, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(body, static_cast<std::uint32_t>(bits), 2);
    return {"fmt ", 16, body};
}

Chunk Data(const Bytes& body) {
    return {"data", static_cast<std::uint32_t>(body.size()), body};
}

// Goes through the bit pattern, so the bytes are the same on any host: 1.0f is 0x3F800000 and is
// stored as 00 00 80 3F.
Bytes Floats(std::initializer_list<float> values) {
    Bytes out;
    for (float value : values) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Put(out, bits, 4);
    }
    return out;
}

TEST(WavFileDecodeTest, ReadsWhatTheEncoderWrites) {
    // Both ends of the 16-bit range are in here; as stereo the eight values make four frames.
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
    std::vector<std::int16_t> decoded;
    int frequency = 0, channels = 0;
    std::string error;
    ASSERT_TRUE(engine::WavFile::Decode(engine::WavFile::Encode(samples, 22050, 2), decoded, frequency,
                                        channels, error))
        << error;
    EXPECT_EQ(decoded, samples);
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(channels, 2);
}

TEST(WavFileDecodeTest, ConvertsEachSampleLayoutToSixteenBits) {
    // NaN compares false with any limit, so clamping by comparison would not catch it; the
    // expected sample is 0.
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        Bytes file;
        std::vector<std::int16_t> expected;
    };
    // Eight-bit samples are centred on 128: (255 - 128) * 256 = 32512. The 24-bit bytes AA 34 12
    // lose the lowest, AA, and leave 0x1234. Floats scale by 32767, so 0.5 gives 16383.5 and
    // rounds to 16384, while -1 gives -32767. In the last case 6 bytes hold one 4-byte stereo
    // frame, and the other 2 are dropped.
    const std::vector<Case> cases = {
        {"8-bit unsigned", Riff({Format(1, 1, 8000, 8), Data({0, 128, 255})}), {-32768, 0, 32512}},
        {"24-bit keeps the top two bytes",
         Riff({Format(1, 1, 8000, 24), Data({0xAA, 0x34, 0x12, 0xFF, 0x00, 0x80})}),
         {0x1234, -32768}},
        {"32-bit float, clamped, NaN silent",
         Riff({Format(3, 1, 8000, 32), Data(Floats({1.0f, -1.0f, 0.5f, 3.0f, nan}))}),
         {32767, -32767, 16384, 32767, 0}},
        {"an odd chunk before the samples is padded",
         Riff({Format(1, 1, 8000, 16), {"LIST", 3, {1, 2, 3, 0}}, Data({0x01, 0x02})}),
         {0x0201}},
        {"a half sample frame at the end is dropped",
         Riff({Format(1, 2, 8000, 16), Data({1, 0, 2, 0, 3, 0})}),
         {1, 2}},
    };
    for (const Case& c : cases) {
        std::vector<std::int16_t> decoded;
        int frequency = 0, channels = 0;
        std::string error;
        EXPECT_TRUE(engine::WavFile::Decode(c.file, decoded, frequency, channels, error))
            << c.name << ": " << error;
        EXPECT_EQ(decoded, c.expected) << c.name;
    }
}

TEST(WavFileDecodeTest, RefusesFilesItCannotReadWithoutReadingPastTheirEnd) {
    // The samples start at byte 44 and the file ends at 48, far short of the 1000 bytes declared.
    Bytes truncated = Riff({Format(1, 1, 8000, 16), {"data", 1000, {1, 2, 3, 4}}});
    struct Case {
        const char* name;
        Bytes file;
    };
    // The length 0xFFFFFFF0 is chosen to catch a bounds check done in 32 bits: that body starts at
    // byte 20, and 20 + 0xFFFFFFF0 wraps round to 4, which would look like a place inside the
    // file.
    const std::vector<Case> cases = {
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"too short", Bytes{'R', 'I', 'F', 'F'}},
        {"a chunk longer than the file", truncated},
        {"a format chunk that claims to run past the end", Riff({{"fmt ", 0xFFFFFFF0u, {1, 0}}})},
        {"samples before their format", Riff({Data({1, 2}), Format(1, 1, 8000, 16)})},
        {"three channels", Riff({Format(1, 3, 8000, 16), Data({1, 2, 3, 4, 5, 6})})},
        {"compressed (ADPCM)", Riff({Format(2, 1, 8000, 4), Data({1, 2})})},
        {"no samples at all", Riff({Format(1, 1, 8000, 16)})},
    };
    for (const Case& c : cases) {
        std::vector<std::int16_t> decoded;
        int frequency = 0, channels = 0;
        std::string error;
        EXPECT_FALSE(engine::WavFile::Decode(c.file, decoded, frequency, channels, error)) << c.name;
        // A refusal must also say why.
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

}  // namespace
