/*
 * Synthesizes seven short sound effects as 16-bit mono samples and writes each as a WAV file with
 * a small JSON clip asset beside it. Each recipe function sizes a Track, mixes notes and, in some,
 * filtered noise into it, and hands it to Finish, which sets the peak level. Noise seeds are
 * constants and all state is local to one render, so rendering a name again gives the same
 * samples. The list in kNames and the comparisons in Render must stay in step, because WriteAll
 * walks the list and Render returns nothing for a name it does not compare.
 */
#include "platform/audio/GameSounds.h"

#include "platform/audio/WavFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586476925;
constexpr double kRate = GameSounds::kFrequency;

constexpr std::array<std::string_view, 7> kNames{"ShootSound", "click", "coin", "break",
                                                 "success",    "fail",  "buff"};

/// Float samples being built; finished into 16-bit with a peak level.
struct Track {
    std::vector<double> samples;
    // Rounds to the nearest sample: 0.045 s is 992.25 samples, so the track gets 992. The zeros
    // matter because the recipes add their layers on top.
    explicit Track(double seconds) : samples(static_cast<std::size_t>(seconds * kRate + 0.5), 0.0) {}
    std::size_t size() const { return samples.size(); }
    static double TimeAt(std::size_t i) { return static_cast<double>(i) / kRate; }
};

/// Reproducible white noise in -1..1 (xorshift32).
class Noise {
public:
    // Xorshift would stay at zero for good if it began there, so seed 0 becomes 1.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state runs from 1 to 4294967295, which this maps to just above -1 up to 1.
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

/// One-pole low-pass; the cutoff may move per sample.
class LowPass {
public:
    explicit LowPass(double cutoff) { SetCutoff(cutoff); }
    // Gives the share of the distance to the input covered per sample: about 0.16 at 600 Hz and
    // 0.86 at 7000 Hz. Moving the cutoff leaves y_ alone, so a sweep causes no jump in the output.
    void SetCutoff(double cutoff) { a_ = 1.0 - std::exp(-kTwoPi * cutoff / kRate); }
    double Step(double x) {
        y_ += a_ * (x - y_);
        return y_;
    }

private:
    double a_ = 1.0;
    double y_ = 0.0;
};

/// Linear attack, then exponential decay with time constant `decay`; 0 before the start.
double Envelope(double t, double attack, double decay) {
    // AddNote can pass a slightly negative time for a note's first sample, which has to stay
    // silent.
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    // With attack 0.002 and decay 0.11, the level is 1 at 2 ms and about 0.37 at 112 ms. It does
    // not reach zero, so a note rings until the track ends unless a Gate closes it.
    return std::exp(-(t - attack) / decay);
}

/// 1 while a note is held, falling linearly to 0 over `fade` seconds after `length`.
double Gate(double t, double length, double fade) {
    if (t < 0.0) return 0.0;
    if (t <= length) return 1.0;
    // With length 0.075 and fade 0.004, the result is 0.5 at 77 ms and 0 from 79 ms on.
    return std::max(0.0, 1.0 - (t - length) / fade);
}

double Triangle(double phase) {
    // asin(sin) folds any phase into -pi/2..pi/2 as straight ramps, and the factor 2/pi stretches
    // that to -1..1.
    return (2.0 / 3.14159265358979323846) * std::asin(std::sin(phase));
}

/// A soft square: round enough not to buzz, bright enough to read as "game".
double SoftSquare(double phase, double drive) {
    // A larger drive flattens the tops towards a square. The output stays within -1..1; at drive
    // 2.2 it peaks near 0.98.
    return std::tanh(drive * std::sin(phase));
}

/// Adds one note: frequency and shape as functions of the note's own time.
void AddNote(Track& track, double start, double amplitude, const std::function<double(double)>& frequency,
             const std::function<double(double phase)>& shape,
             const std::function<double(double)>& envelope) {
    // The phase is summed sample by sample, so a gliding frequency bends the pitch without breaks
    // in the wave. Multiplying the current frequency by the elapsed time instead would give wrong
    // pitches during a sweep.
    double phase = 0.0;
    // Truncation can place the first sample just before the start: 0.075 s is sample 1653.75, so
    // the loop begins at 1653 with t about -34 microseconds.
    const auto first = static_cast<std::size_t>(std::max(0.0, start) * kRate);
    for (std::size_t i = first; i < track.size(); ++i) {
        const double t = Track::TimeAt(i) - start;
        const double level = envelope(t);
        phase += kTwoPi * frequency(t) / kRate;
        track.samples[i] += amplitude * level * shape(phase);
    }
}

/// Scales to a peak level, fades in over 1 ms and out over the last 4 ms (no clicks at either
/// end) and rounds to 16-bit.
std::vector<std::int16_t> Finish(Track& track, double peak) {
    // At 22050 Hz the rise covers 22 samples and the later fade 88, or the whole track if that is
    // shorter. Both ramps begin at factor 0, so the first and last samples end up exactly zero.
    const std::size_t rise = std::min<std::size_t>(track.size(), static_cast<std::size_t>(0.001 * kRate));
    for (std::size_t k = 0; k < rise; ++k)
        track.samples[k] *= static_cast<double>(k) / static_cast<double>(rise);
    const std::size_t fade = std::min<std::size_t>(track.size(), static_cast<std::size_t>(0.004 * kRate));
    for (std::size_t k = 0; k < fade; ++k)
        track.samples[track.size() - 1 - k] *= static_cast<double>(k) / static_cast<double>(fade);
    // The peak is measured after the fades, so a loud sample they have softened does not hold the
    // rest down.
    double loudest = 0.0;
    for (double s : track.samples) loudest = std::max(loudest, std::abs(s));
    // Because of this scaling, the amplitudes in the recipes only set the balance between layers;
    // the `peak` argument sets the loudness. A silent track gets scale 0 instead of a division by
    // zero.
    const double scale = loudest > 0.0 ? peak / loudest : 0.0;
    std::vector<std::int16_t> out(track.size());
    for (std::size_t i = 0; i < track.size(); ++i) {
        const double v = std::clamp(track.samples[i] * scale, -1.0, 1.0);
        // A peak of 0.9 becomes 29490. Limiting v to -1..1 first keeps the product inside the
        // 16-bit range.
        out[i] = static_cast<std::int16_t>(std::lrint(v * 32767.0));
    }
    return out;
}

// A quick falling chirp over a sub "pop" and a noise tick: punchy, short enough for rapid fire.
std::vector<std::int16_t> Shoot() {
    Track track(0.13);
    // The pitch starts at 1560 Hz, is near 738 Hz after 22 ms and levels out towards 260 Hz. The
    // 2p term adds the octave above.
    AddNote(
        track, 0.0, 0.75, [](double t) { return 260.0 + 1300.0 * std::exp(-t / 0.022); },
        [](double p) { return 0.75 * SoftSquare(p, 2.2) + 0.25 * std::sin(2.0 * p); },
        [](double t) { return Envelope(t, 0.0015, 0.040); });
    // The low layer drops from 350 Hz towards 90 Hz and dies away sooner than the chirp.
    AddNote(
        track, 0.0, 0.7, [](double t) { return 90.0 + 260.0 * std::exp(-t / 0.012); },
        [](double p) { return std::sin(p); }, [](double t) { return Envelope(t, 0.001, 0.030); });
    Noise noise(0x51A7u);
    LowPass tick(7000.0);
    for (std::size_t i = 0; i < track.size(); ++i)
        track.samples[i] += 0.6 * tick.Step(noise.Next()) * std::exp(-Track::TimeAt(i) / 0.003);
    return Finish(track, 0.9);
}

// A soft, short tick: sine blip with a breath of filtered noise, kept quiet.
std::vector<std::int16_t> Click() {
    Track track(0.045);
    // The shape receives the phase of a 1750 Hz note, so scaling it by 2900/1750 adds a second
    // partial at 2900 Hz, which is not a harmonic of the first.
    AddNote(
        track, 0.0, 1.0, [](double) { return 1750.0; },
        [](double p) { return std::sin(p) + 0.35 * std::sin(p * 2900.0 / 1750.0); },
        [](double t) { return Envelope(t, 0.0006, 0.007); });
    Noise noise(0xC11Cu);
    LowPass soft(2500.0);
    for (std::size_t i = 0; i < track.size(); ++i)
        track.samples[i] += 0.5 * soft.Step(noise.Next()) * std::exp(-Track::TimeAt(i) / 0.0015);
    return Finish(track, 0.5);
}

// Two rising notes, B5 then E6, the classic pickup.
std::vector<std::int16_t> Coin() {
    Track track(0.42);
    const auto shape = [](double p) { return 0.65 * SoftSquare(p, 2.5) + 0.35 * std::sin(p); };
    // The gate closes this note between 75 and 79 ms, just as the second one starts. Without it
    // the 0.5 s decay would ring on underneath.
    AddNote(
        track, 0.0, 0.8, [](double) { return 987.77; }, shape,
        [](double t) { return Envelope(t, 0.002, 0.5) * Gate(t, 0.075, 0.004); });
    AddNote(
        track, 0.075, 1.0, [](double) { return 1318.51; }, shape,
        [](double t) { return Envelope(t, 0.002, 0.11); });
    return Finish(track, 0.75);
}

// A crunchy burst: noise through a closing filter, a few grains and a low thump.
std::vector<std::int16_t> Break() {
    Track track(0.34);
    Noise noise(0xB8EAu);
    LowPass first(6000.0);
    LowPass second(6000.0);
    constexpr std::array<double, 5> kGrainTimes{0.0, 0.028, 0.061, 0.105, 0.16};
    constexpr std::array<double, 5> kGrainLevels{1.0, 0.7, 0.55, 0.4, 0.3};
    for (std::size_t i = 0; i < track.size(); ++i) {
        const double t = Track::TimeAt(i);
        // The cutoff falls from 5800 Hz to about 2513 Hz after 50 ms, then towards 600 Hz. Both
        // filters are set before they are stepped, so their constructor value of 6000 is not
        // heard; running them in series doubles the steepness of the roll-off.
        const double cutoff = 600.0 + 5200.0 * std::exp(-t / 0.05);
        first.SetCutoff(cutoff);
        second.SetCutoff(cutoff);
        const double n = noise.Next();
        // Each grain adds its own 6 ms decay from its start time. At 28 ms the first is down to
        // about 0.01 when the second enters at 0.7, which makes separate cracks. They scale the
        // raw noise, so they stay bright while the filtered part darkens.
        double grains = 0.0;
        for (std::size_t g = 0; g < kGrainTimes.size(); ++g)
            if (t >= kGrainTimes[g]) grains += kGrainLevels[g] * std::exp(-(t - kGrainTimes[g]) / 0.006);
        track.samples[i] += 2.4 * second.Step(first.Step(n)) * Envelope(t, 0.001, 0.085) + 0.35 * grains * n;
    }
    AddNote(
        track, 0.0, 0.9, [](double t) { return 48.0 + 110.0 * std::exp(-t / 0.025); },
        [](double p) { return std::sin(p); }, [](double t) { return Envelope(t, 0.001, 0.07); });
    return Finish(track, 0.9);
}

// C major arpeggio up to C6, the last note ringing.
std::vector<std::int16_t> Success() {
    Track track(1.0);
    constexpr std::array<double, 4> kNotes{523.25, 659.25, 783.99, 1046.50};
    const auto shape = [](double p) { return Triangle(p) + 0.3 * std::sin(2.0 * p); };
    for (std::size_t k = 0; k < kNotes.size(); ++k) {
        // Notes start 85 ms apart, at 0, 0.085, 0.17 and 0.255 s. Only the last gets the long
        // decay.
        const bool last = k + 1 == kNotes.size();
        const double decay = last ? 0.38 : 0.16;
        AddNote(
            track, 0.085 * static_cast<double>(k), 1.0, [f = kNotes[k]](double) { return f; }, shape,
            [decay](double t) { return Envelope(t, 0.004, decay); });
    }
    // A quiet sine joins the last note at 0.255 s, one octave above its 1046.5 Hz.
    AddNote(
        track, 0.255, 0.2, [](double) { return 2093.0; }, [](double p) { return std::sin(p); },
        [](double t) { return Envelope(t, 0.004, 0.25); });
    return Finish(track, 0.85);
}

// "Womp womp": G4, then D#4 sagging with a slow wobble, dark and soft.
std::vector<std::int16_t> Fail() {
    Track track(0.8);
    const auto shape = [](double p) { return 0.6 * SoftSquare(p, 1.8) + 0.4 * std::sin(p); };
    // The gate has shut this note by 0.18 s, leaving a 10 ms gap before the second at 0.19 s.
    AddNote(
        track, 0.0, 0.9, [](double) { return 392.0; }, shape,
        [](double t) { return Envelope(t, 0.006, 0.2) * Gate(t, 0.16, 0.02); });
    AddNote(
        track, 0.19, 1.0,
        [](double t) {
            // The pitch slides from 311.13 to 277.13 Hz in half a second and then holds. The next
            // line sways it by 1.2 percent either way, 5.5 times a second.
            const double sag = 311.13 - 34.0 * std::min(t / 0.5, 1.0);
            return sag * (1.0 + 0.012 * std::sin(kTwoPi * 5.5 * t));
        },
        shape, [](double t) { return Envelope(t, 0.01, 0.3); });
    LowPass dark(2200.0);
    // The filter runs over the finished mix and before Finish, which then makes up the level it
    // took away.
    for (double& s : track.samples) s = dark.Step(s);
    return Finish(track, 0.8);
}

// A rising, trembling sweep that ends in three sparkles.
std::vector<std::int16_t> Buff() {
    Track track(0.7);
    // The sweep climbs 2.2 octaves in 0.45 s, from 330 to about 1516 Hz, and then holds that pitch
    // while it fades.
    AddNote(
        track, 0.0, 1.0, [](double t) { return 330.0 * std::pow(2.0, 2.2 * std::min(t, 0.45) / 0.45); },
        [](double p) { return std::sin(p) + 0.35 * Triangle(2.0 * p); },
        [](double t) {
            // The tremolo moves the level between 0.55 and 1, 16 times a second.
            const double tremolo = 1.0 - 0.45 * (0.5 + 0.5 * std::sin(kTwoPi * 16.0 * t));
            // Rises over 15 ms, holds, and decays from 0.45 s, so the sparkles at 0.47, 0.54 and
            // 0.61 s sound over a fading tail.
            const double shape = t < 0.45 ? std::min(1.0, t / 0.015) : std::exp(-(t - 0.45) / 0.1);
            return tremolo * shape;
        });
    constexpr std::array<double, 3> kSparkles{2093.0, 2637.0, 3136.0};
    for (std::size_t k = 0; k < kSparkles.size(); ++k)
        AddNote(
            track, 0.47 + 0.07 * static_cast<double>(k), 0.35, [f = kSparkles[k]](double) { return f; },
            [](double p) { return std::sin(p); }, [](double t) { return Envelope(t, 0.001, 0.03); });
    return Finish(track, 0.8);
}

bool WriteText(const std::filesystem::path& path, const std::string& text, std::string& error) {
    // Binary mode keeps the newline a single byte on every platform. A failed open also shows in
    // the check below, since a failed stream ignores the write.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) error = "cannot write " + path.string();
    return static_cast<bool>(out);
}

}  // namespace

// The span points at a constant with static lifetime, so callers may keep it.
std::span<const std::string_view> GameSounds::Names() {
    return kNames;
}

// Nothing is cached: each call synthesizes the sound again. Names must match exactly, including
// case.
std::vector<std::int16_t> GameSounds::Render(std::string_view name) {
    if (name == "ShootSound") return Shoot();
    if (name == "click") return Click();
    if (name == "coin") return Coin();
    if (name == "break") return Break();
    if (name == "success") return Success();
    if (name == "fail") return Fail();
    if (name == "buff") return Buff();
    return {};
}

std::vector<std::uint8_t> GameSounds::RenderWav(std::string_view name) {
    const std::vector<std::int16_t> samples = Render(name);
    // An unknown name gives no bytes at all, not a WAV header without samples.
    if (samples.empty()) return {};
    return WavFile::Encode(samples, kFrequency, 1);
}

std::string GameSounds::ClipAssetJson(std::string_view name) {
    // The file field holds a bare name with no folder, such as "coin.wav", because WriteAll puts
    // both files side by side.
    return "{\"type\": \"AudioClip\", \"fields\": {\"file\": \"" + std::string(name) + ".wav\"}}\n";
}

// Stops at the first failure and leaves the files already written in place. A folder that already
// exists is not an error.
bool GameSounds::WriteAll(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    for (std::string_view name : kNames) {
        // The WAV goes first, so a failed sound does not get a new clip asset pointing at it.
        if (!WavFile::Write(folder / (std::string(name) + ".wav"), RenderWav(name), error)) return false;
        if (!WriteText(folder / (std::string(name) + ".json"), ClipAssetJson(name), error)) return false;
    }
    return true;
}

}  // namespace engine
