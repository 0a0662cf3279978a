// Content the game cannot read ends the run with exit status 4 and a line naming the file and
// the JSON path, instead of a game without its levels that exits 0.

#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ringshot::testing {
namespace {

TEST(UnreadableContent, EndsTheRunWithStatusFourNamingTheFileAndPath) {
    const struct {
        const char* file;
        const char* text;
        const char* line;  // what the output must hold
    } cases[] = {
        {"Resources/LevelSettings.json", "{\"type\": \"LevelSettings\",",
         "LevelSettings.json at /: not valid JSON"},
        {"Resources/Levels/Level 1.json",
         R"({"type": "ObjectTemplate", "objects": [{"id": 1, "name": "Level 1", "components": [{"type": "Level", "id": 2, "fields": {"hasLevelBeforeSuccess": "yes"}}]}]})",
         "Level 1.json at /objects/0/components/0/fields/hasLevelBeforeSuccess"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        engine::testing::TempFolder content;
        std::filesystem::copy(RINGSHOT_ASSETS_DIR, content.path(), std::filesystem::copy_options::recursive);
        content.Write(c.file, c.text);
        ::setenv("RINGSHOT_ASSETS", content.str().c_str(), 1);
        GameRun game;
        const GameRunResult run = game.Run("", 120);
        ::unsetenv("RINGSHOT_ASSETS");
        EXPECT_EQ(run.exitCode, 4) << run.output;
        EXPECT_NE(run.output.find("ringshot: unreadable content: Content error in "), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace ringshot::testing
