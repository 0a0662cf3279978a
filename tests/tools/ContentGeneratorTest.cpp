/*
 * Compares the generator's output with the committed assets in both directions. GenerateAll
 * returns relative paths with their texts; the first test looks each one up on disk, while the
 * second starts from the level folder and looks its files up in that output, so both a changed
 * file and a leftover one are found. The removal test works on a temporary folder with its own
 * small file list and leaves the committed assets alone.
 */
#include "GameContent.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The committed content made by code must be exactly what the generator writes today.
TEST(ContentGenerator, CommittedFilesMatchARegeneration) {
    for (const auto& [relative, text] : contentgen::GenerateAll()) {
        const auto file = std::filesystem::path(RINGSHOT_ASSETS_DIR) / relative;
        // Binary mode keeps line endings as stored, so a CRLF shows up as a difference on Windows
        // too.
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file << " is missing: run ringshot_contentgen assets";
        std::stringstream committed;
        committed << in.rdbuf();
        const std::string old = committed.str();
        if (old == text) continue;
        const auto at = std::mismatch(old.begin(), old.end(), text.begin(), text.end()).first - old.begin();
        const auto line = std::count(old.begin(), old.begin() + at, '\n') + 1;
        ADD_FAILURE() << file << " differs from a regeneration at line " << line
                      << ": run ringshot_contentgen assets";
    }
}

// A level file without a recipe (one renamed or removed) would still be found by the
// catalogue's folder scan.
TEST(ContentGenerator, EveryCommittedLevelFileComesFromARecipe) {
    const auto files = contentgen::GenerateAll();
    const auto folder = std::filesystem::path(RINGSHOT_ASSETS_DIR) / "Resources" / "Levels";
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string relative = "Resources/Levels/" + entry.path().filename().string();
        EXPECT_TRUE(files.contains(relative)) << relative << " has no recipe: run ringshot_contentgen assets";
        ++levels;
    }
    // An empty folder would pass the loop without checking anything.
    EXPECT_GT(levels, 0);
}

TEST(ContentGenerator, RegenerationRemovesLevelFilesWhoseRecipeIsGoneAndNothingElse) {
    engine::testing::TempFolder content;
    content.Write("Resources/Levels/Level 1.json", "{}");
    content.Write("Resources/Levels/Old Name.json", "{}");
    content.Write("Resources/LevelSettings.json", "{}");
    content.Write("Scenes/Extra.json", "{}");
    const contentgen::ContentFiles files{{"Resources/Levels/Level 1.json", "{}"},
                                         {"Resources/LevelSettings.json", "{}"}};
    // The returned list holds relative paths with forward slashes, in the form the keys of files
    // have.
    EXPECT_EQ(contentgen::RemoveStaleLevels(content.path(), files),
              std::vector<std::string>{"Resources/Levels/Old Name.json"});
    EXPECT_TRUE(std::filesystem::exists(content.path() / "Resources/Levels/Level 1.json"));
    EXPECT_FALSE(std::filesystem::exists(content.path() / "Resources/Levels/Old Name.json"));
    // Scenes/Extra.json is absent from files as well, yet it stays: removal is limited to the
    // levels folder.
    EXPECT_TRUE(std::filesystem::exists(content.path() / "Scenes/Extra.json"));
}

}  // namespace
