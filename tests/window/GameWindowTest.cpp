// The real binary in a window: the HUD over the first level, saved as a screenshot.
#include "app/GameRun.h"
#include "tests/render/XvfbServer.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <set>
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace ringshot::testing {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    /// The colour at a point given in 0..1 from the top-left.
    std::array<int, 3> At(float x, float y) const {
        const int px = std::min(width - 1, static_cast<int>(x * width));
        const int py = std::min(height - 1, static_cast<int>(y * height));
        const unsigned char* p = &rgb[(static_cast<std::size_t>(py) * width + px) * 3];
        return {p[0], p[1], p[2]};
    }
};

Picture Load(const std::string& file) {
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
    if (data) {
        picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
        stbi_image_free(data);
    }
    return picture;
}

TEST(GameWindow, TheHudShowsOverTheFirstLevel) {
    std::string reason;
    if (!engine::test::XvfbServer::EnsureDisplay(&reason)) GTEST_SKIP() << reason;
    GameRun game;
    const std::string shot = std::string(RINGSHOT_WINDOW_OUTPUT_DIR) + "/game_first_level.png";
    std::remove(shot.c_str());
    auto run = game.Run("", 90, "--screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.state["panels"], nlohmann::json({"GamePanel", "TutorialPanel"}));

    const Picture picture = Load(shot);
    ASSERT_GT(picture.width, 0) << "no screenshot at " << shot;
    EXPECT_LT(picture.width, picture.height) << "portrait";
    const auto sky = picture.At(0.5f, 0.2f);
    EXPECT_GT(sky[2], sky[0]) << "a blue sky behind the level";
    const auto pill = picture.At(0.08f, 0.068f);
    EXPECT_GT(pill[0] + pill[1] + pill[2], 3 * 235) << "the white level caption at the top left";
    const auto gear = picture.At(0.83f, 0.09f);
    EXPECT_GT(gear[2], gear[1] + 60) << "the purple settings button at the top right";
}

// A level in play: the autoplayer taps, balls fly, bricks pay. The picture is kept with the
// test run's output for a person to look at.
TEST(GameWindow, ALevelInPlay) {
    std::string reason;
    if (!engine::test::XvfbServer::EnsureDisplay(&reason)) GTEST_SKIP() << reason;
    GameRun game;
    const std::string shot = std::string(RINGSHOT_WINDOW_OUTPUT_DIR) + "/shooter_in_play.png";
    std::remove(shot.c_str());
    auto run = game.Run("", 420, "--autoplay --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.state["tutorialDone"].get<bool>());
    EXPECT_GT(run.state["money"].get<int>(), 0) << "balls struck bricks";

    const Picture picture = Load(shot);
    ASSERT_GT(picture.width, 0) << "no screenshot at " << shot;
    // The field is busy: many different colours around the middle, not one flat background.
    std::set<int> colours;
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j) {
            const auto c = picture.At(0.2f + 0.6f * static_cast<float>(i) / 40.0f,
                                      0.3f + 0.4f * static_cast<float>(j) / 40.0f);
            colours.insert((c[0] / 32) * 64 + (c[1] / 32) * 8 + c[2] / 32);
        }
    EXPECT_GT(colours.size(), 12u) << "bricks of several colours around the turret";
}

}  // namespace
}  // namespace ringshot::testing

namespace ringshot::testing {
namespace {

/// Frames a window run spends on its splash (at least a second at 60 frames a second), with room.
constexpr int kSplashFrames = 90;

/// After the splash, holds the hidden editor button for a little over a second, then types `pin`
/// and presses OK.
std::string OpenEditorScript(const std::string& pin) {
    std::string script = std::to_string(kSplashFrames + 30) + " hold 0.5 0.036 70\n";
    int frame = kSplashFrames + 102;
    for (char digit : pin) {
        script += std::to_string(frame) + " press Key" + digit + "\n";
        frame += 2;
    }
    if (!pin.empty()) script += std::to_string(frame) + " press KeyOK\n";
    return script;
}

TEST(GameWindow, TheEditorsLoginAndTuningPages) {
    std::string reason;
    if (!engine::test::XvfbServer::EnsureDisplay(&reason)) GTEST_SKIP() << reason;
    GameRun game;
    const std::string login = std::string(RINGSHOT_WINDOW_OUTPUT_DIR) + "/editor_login.png";
    auto typing = game.Run(OpenEditorScript("24"), kSplashFrames + 110, "--screenshot '" + login + "'");
    ASSERT_EQ(typing.exitCode, 0) << typing.output;
    EXPECT_EQ(typing.state["panels"], nlohmann::json({"GamePanel", "TutorialPanel", "EditorPanel"}));
    const Picture loginPicture = Load(login);
    ASSERT_GT(loginPicture.width, 0);
    const auto card = loginPicture.At(0.5f, 0.13f);
    EXPECT_GT(card[0] + card[1] + card[2], 3 * 235) << "the editor's white card";

    const std::string setPin = std::string("printf '2468\\n' | ") + RINGSHOT_BINARY +
                               " --set-editor-pin --data-dir '" + game.data().str() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(setPin.c_str()), 0);
    const std::string tuning = std::string(RINGSHOT_WINDOW_OUTPUT_DIR) + "/editor_tuning.png";
    auto unlocked = game.Run(OpenEditorScript("2468"), kSplashFrames + 130, "--screenshot '" + tuning + "'");
    ASSERT_EQ(unlocked.exitCode, 0) << unlocked.output;
    EXPECT_EQ(unlocked.state["timeScale"], 0.0) << "the home page pauses the game";
    EXPECT_GT(Load(tuning).width, 0);
}

}  // namespace
}  // namespace ringshot::testing

namespace ringshot::testing {
namespace {

int ExitStatus(const std::string& command) {
    const int status = std::system((command + " > /dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : (WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1);
}

// A window run that stops before the first frame still ends with its documented status: the
// application quits while the systems it calls (window, input, script) are alive.
TEST(GameWindow, EarlyExitsEndWithTheirStatus) {
    std::string reason;
    if (!engine::test::XvfbServer::EnsureDisplay(&reason)) GTEST_SKIP() << reason;
    engine::testing::TempFolder data, content;
    content.Write("Scenes/BuildSettings.json", "");
    const std::string game = std::string(RINGSHOT_BINARY) + " --frames 5 --data-dir '" + data.str() + "'";
    const struct {
        std::string command;
        int status;
    } cases[] = {
        {game + " --scene Nope", 2},
        {"RINGSHOT_ASSETS='" + content.str() + "' " + game, 4},
        {"SDL_VIDEODRIVER=none " + game, 6},
    };
    for (const auto& c : cases) EXPECT_EQ(ExitStatus(c.command), c.status) << c.command;
}

}  // namespace
}  // namespace ringshot::testing
