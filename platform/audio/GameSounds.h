#pragma once
// The game's own sounds, synthesized: a short "pew" for each shot, a soft interface click,
// coin, brick break, success, fail and buff jingles. tools/make_sounds writes them to
// assets/Sounds as 16-bit mono WAV files with their clip assets; rendering is deterministic,
// so the committed files can be checked against a fresh render.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameSounds {
public:
    static constexpr int kFrequency = 22050;

    /// "ShootSound", "click", "coin", "break", "success", "fail", "buff".
    static std::span<const std::string_view> Names();
    /// Mono samples at kFrequency; empty for a name that is not one of Names().
    static std::vector<std::int16_t> Render(std::string_view name);
    /// The WAV file of Render(name).
    static std::vector<std::uint8_t> RenderWav(std::string_view name);
    /// The clip asset that points at the WAV file ("<name>.json").
    static std::string ClipAssetJson(std::string_view name);
    /// Writes "<name>.wav" and "<name>.json" for every sound into `folder` (created if needed).
    static bool WriteAll(const std::filesystem::path& folder, std::string& error);
};

}  // namespace engine
