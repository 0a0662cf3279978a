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

// A level template used as its own ball template would copy itself without end: the copy is
// refused at once, naming the reference that closes the circle.
TEST(UnreadableContent, ATemplateThatCopiesItselfIsRefusedNamingTheReference) {
    engine::testing::TempFolder content;
    std::filesystem::copy(RINGSHOT_ASSETS_DIR, content.path(), std::filesystem::copy_options::recursive);
    const std::string level = "Resources/Levels/Level 1.json";
    std::string text = GameRun::ReadText((content.path() / level).string());
    const std::string ball = R"("ballObject":{"asset":"Templates/Ball"})";
    const std::size_t at = text.find(ball);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, ball.size(), R"("ballObject":{"asset":"Resources/Levels/Level 1"})");
    content.Write(level, text);
    ::setenv("RINGSHOT_ASSETS", content.str().c_str(), 1);
    GameRun game;
    const GameRunResult run = game.Run("", 120);
    ::unsetenv("RINGSHOT_ASSETS");
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(run.output.find("Level 1.json at /objects/7/components/0/fields/ballObject: it refers back to "
                              "Resources/Levels/Level 1"),
              std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace ringshot::testing
