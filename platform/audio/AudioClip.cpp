/*
 * Turns a WAV or Ogg Vorbis file into the 16-bit samples of a clip. OnLoaded checks `file`,
 * resolves it against the asset's folder and hands it to LoadFile, which picks a decoder by
 * extension and lets it fill a local Decoded. LoadFile and FromSamples both store through
 * SetSamples, the one place that writes samples, rate and channel count, so its rules hold for
 * decoded and code-made sound alike.
 */
#include "platform/audio/AudioClip.h"

#include "platform/base/Log.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/TypeBuilder.h"

#ifdef __EMSCRIPTEN__
#include "platform/audio/WavFile.h"

#include <fstream>
#include <iterator>
#else
#include <SDL.h>
#endif

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace engine {

RS_DEFINE(AudioClip, "engine") {
    type.Field("file", &AudioClip::file);
}

namespace {

namespace fs = std::filesystem;

// What a decoder hands back: interleaved samples with their rate and channel count. The zero
// defaults let LoadFile tell that nothing was filled in.
struct Decoded {
    std::vector<std::int16_t> samples;
    int frequency = 0;
    int channels = 0;
};

// Lower-cases the extension so that "COIN.WAV" finds the same decoder as "coin.wav". The lambda
// takes unsigned char because std::tolower is undefined for negative char values.
std::string LowerExtension(const fs::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

#ifdef __EMSCRIPTEN__
// WAV without SDL (the web build): PCM and float files, read whole.
bool DecodeWav(const fs::path& path, Decoded& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return WavFile::Decode(bytes, out.samples, out.frequency, out.channels, error);
}
#else
// WAV through SDL: any PCM, float or ADPCM layout SDL reads, converted to 16-bit at its own rate.
bool DecodeWav(const fs::path& path, Decoded& out, std::string& error) {
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &wav, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    // SDL allocated the buffer, so each exit before the copy below has to release it with
    // SDL_FreeWAV.
    if (wav.channels < 1 || wav.channels > 2) {
        SDL_FreeWAV(buffer);
        error = "only mono and stereo files are supported";
        return false;
    }
    SDL_AudioCVT cvt;
    // Source and target share channel count and rate, so only the sample format can change. The
    // result is negative on failure, 0 when the data is already 16-bit and 1 when a conversion is
    // needed.
    const int needed =
        SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, wav.channels, wav.freq);
    if (needed < 0) {
        SDL_FreeWAV(buffer);
        error = SDL_GetError();
        return false;
    }
    // SDL converts in place, so the buffer must have room for the largest stage. For example, 1000
    // bytes of 8-bit mono with a len_mult of 2 get 2000 bytes, and end as 1000 samples.
    std::vector<Uint8> converted(static_cast<std::size_t>(length) *
                                 static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(converted.data(), buffer, length);
    SDL_FreeWAV(buffer);
    std::size_t bytes = length;
    if (needed > 0) {
        cvt.buf = converted.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            error = SDL_GetError();
            return false;
        }
        // The converted size, not the source length, decides how many samples are copied out
        // below.
        bytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    out.samples.resize(bytes / sizeof(std::int16_t));
    std::memcpy(out.samples.data(), converted.data(), out.samples.size() * sizeof(std::int16_t));
    out.frequency = wav.freq;
    out.channels = wav.channels;
    return true;
}
#endif

bool DecodeOgg(const fs::path& path, Decoded& out, std::string& error) {
    int channels = 0;
    int frequency = 0;
    short* output = nullptr;
    // The count is per channel, and the output is a malloc block that this function must free.
    const int frames = stb_vorbis_decode_filename(path.string().c_str(), &channels, &frequency, &output);
    if (frames < 0 || !output) {
        error = "not a readable Ogg Vorbis file";
        return false;
    }
    if (channels < 1 || channels > 2) {
        std::free(output);
        error = "only mono and stereo files are supported";
        return false;
    }
    // Frames times channels gives the interleaved total: 1000 stereo frames are 2000 samples.
    out.samples.assign(output,
                       output + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    std::free(output);
    out.frequency = frequency;
    out.channels = channels;
    return true;
}

// Content names a file beside its asset; it may not climb out of the content folder.
bool IsSafeRelative(const std::string& file) {
    if (file.empty()) return false;
    const fs::path path(file);
    if (path.is_absolute()) return false;
    // Looks at whole path components: "a/../b.wav" is refused although it would stay inside the
    // folder, while "a..b.wav" passes.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int frequency, int channels) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(std::move(name));
    clip->SetSamples(std::move(samples), frequency, channels);
    return clip;
}

void AudioClip::OnLoaded() {
    if (file.empty()) {
        Log::Error("AudioClip \"{}\": no \"file\" given", assetPath());
        return;
    }
    if (!IsSafeRelative(file)) {
        Log::Error("AudioClip \"{}\": file \"{}\" must be a path inside the content folder", assetPath(),
                   file);
        return;
    }
    // For an asset in Sounds with `file` "coin.wav" this gives Sounds/coin.wav under the content
    // root.
    const fs::path folder = fs::path(AssetDatabase::Root()) / fs::path(assetPath()).parent_path();
    LoadFile(folder / file);
}

// Decodes into a local first, so a failure leaves the clip's former samples and revision as they
// were.
bool AudioClip::LoadFile(const std::filesystem::path& path) {
    Decoded decoded;
    std::string error;
    const std::string ext = LowerExtension(path);
    bool ok = false;
    if (ext == ".wav") {
        ok = DecodeWav(path, decoded, error);
    } else if (ext == ".ogg") {
        ok = DecodeOgg(path, decoded, error);
    } else {
        error = "unsupported file type (use .wav or .ogg)";
    }
    // A file can decode without error and still hold no samples; it is treated as a failure so
    // that it gets logged.
    if (ok && (decoded.samples.empty() || decoded.frequency <= 0)) {
        ok = false;
        error = "the file holds no sound";
    }
    if (!ok) {
        Log::Error("AudioClip \"{}\": cannot read \"{}\": {}", Name(), path.string(), error);
        return false;
    }
    SetSamples(std::move(decoded.samples), decoded.frequency, decoded.channels);
    return true;
}

// Any channel count but 2 is taken as mono, so channels_ is never 0 and can be divided by. Without
// a positive rate the samples are dropped, and IsLoaded then reports false.
void AudioClip::SetSamples(std::vector<std::int16_t> samples, int frequency, int channels) {
    channels_ = channels == 2 ? 2 : 1;
    frequency_ = frequency > 0 ? frequency : 0;
    samples_ = frequency_ > 0 ? std::move(samples) : std::vector<std::int16_t>{};
    // Cuts an incomplete last frame: 7 stereo samples become 6, which is 3 frames.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
    ++revision_;
}

std::size_t AudioClip::frames() const {
    return samples_.size() / static_cast<std::size_t>(channels_);
}

// 88200 stereo samples at 44100 Hz are 44100 frames, so 1 second.
float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(frames()) / static_cast<float>(frequency_) : 0.0f;
}

}  // namespace engine
