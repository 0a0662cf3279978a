/*
 * Compares the generated game sounds with the files in the content folder, then measures the
 * samples themselves. The first test renders each name again and expects the same bytes on disk,
 * for both the wave file and its asset description. The second works on raw samples and checks
 * loudness, clipping and clean edges. Both take their names from the generator's list, so a new
 * sound is covered once the expected count is raised.
 */
#include "platform/audio/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

const std::filesystem::path kAudioFolder = std::filesystem::path(RINGSHOT_ASSETS_DIR) / "Sounds";

// A file that cannot be opened gives an empty vector, so a missing file shows up as a size
// mismatch.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GameSounds, CommittedFilesAreWhatTheGeneratorWrites) {
    ASSERT_EQ(GameSounds::Names().size(), 7u);
    for (std::string_view name : GameSounds::Names()) {
        const std::string file(name);
        const std::vector<std::uint8_t> fresh = GameSounds::RenderWav(name);
        const std::vector<std::uint8_t> committed = ReadBytes(kAudioFolder / (file + ".wav"));
        EXPECT_EQ(fresh.size(), committed.size()) << file;
        // Compared inside EXPECT_TRUE so that a failure prints the hint and not thousands of
        // bytes.
        EXPECT_TRUE(fresh == committed)
            << file << ".wav differs: run ringshot_make_sounds and commit the result";
        EXPECT_LT(committed.size(), 100u * 1024u) << file;

        const std::vector<std::uint8_t> asset = ReadBytes(kAudioFolder / (file + ".json"));
        EXPECT_EQ(std::string(asset.begin(), asset.end()), GameSounds::ClipAssetJson(name)) << file;
    }
}

TEST(GameSounds, EverySoundIsAudibleUnclippedAndEndsInSilence) {
    for (std::string_view name : GameSounds::Names()) {
        const std::vector<std::int16_t> samples = GameSounds::Render(name);
        ASSERT_FALSE(samples.empty()) << name;
        int peak = 0;
        double energy = 0.0;
        for (std::int16_t s : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            // Summed as double, since squares of 16-bit samples would soon overflow an int.
            energy += static_cast<double>(s) * s;
        }
        const double rms = std::sqrt(energy / static_cast<double>(samples.size())) / 32767.0;
        // The lower limit is 13106, about 40 % of full scale.
        EXPECT_GT(peak, 32767 * 4 / 10) << name;
        EXPECT_LT(peak, 32767) << name << " clips";
        EXPECT_GT(rms, 0.02) << name << " is close to silent";
        EXPECT_EQ(samples.back(), 0) << name << " would click when it stops";
        EXPECT_LT(std::abs(static_cast<int>(samples.front())), 3000) << name << " starts with a jump";
    }
    // The click is a soft interface sound: quieter than a shot.
    auto peakOf = [](std::string_view name) {
        int peak = 0;
        for (std::int16_t s : GameSounds::Render(name)) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    };
    EXPECT_LT(peakOf("click"), peakOf("ShootSound"));
    // An unknown name renders to no samples.
    EXPECT_TRUE(GameSounds::Render("laser").empty());
}

}  // namespace
}  // namespace engine
