#include "GameContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The committed content made by code must be exactly what the generator writes today.
TEST(ContentGenerator, CommittedFilesMatchARegeneration) {
    for (const auto& [relative, text] : contentgen::GenerateAll()) {
        const auto file = std::filesystem::path(RINGSHOT_ASSETS_DIR) / relative;
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file << " is missing: run ringshot_contentgen assets";
        std::stringstream committed;
        committed << in.rdbuf();
        EXPECT_EQ(committed.str(), text) << file << " differs: run ringshot_contentgen assets";
    }
}

}  // namespace
