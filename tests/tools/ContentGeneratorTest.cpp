#include "GameContent.h"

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

}  // namespace
