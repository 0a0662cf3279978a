// The ring progress file is written not only at quit but whenever a killed game could follow:
// focus lost, sent to the background, and every 30 s of real time while a level is in play.
#include "platform/core/Application.h"
#include "platform/storage/Preferences.h"
#include "shooter/JSONParce.h"
#include "shooter/RingLevelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {
namespace {

using ZarvoGame::JSONParce;

constexpr const char* kNothingWritten = R"({"listOfListLayers":[]})";
constexpr const char* kOneBrickStruck =
    R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":1,"brickControl":false},)"
    R"({"brickCount":3,"brickControl":false}]}]})";

class RingProgressSaveMomentsTest : public RingLevelFixture {
protected:
    void Play() {
        Build({2});
        Launch();
        JSONParce::Instance();
        world.Step();
        BrickAt(0, 0)->BallHit();
        BrickAt(0, 0)->BallHit();
        ASSERT_EQ(ProgressFile(), kNothingWritten);
    }
};

TEST_F(RingProgressSaveMomentsTest, FocusLossAndTheBackgroundWriteTheLevelInPlay) {
    Play();
    Application::NotifyFocus(false);
    EXPECT_EQ(ProgressFile(), kOneBrickStruck);
    EXPECT_EQ(Preferences::GetInt("IsSavedd"), 1);
    BrickAt(0, 1)->BallHit();
    Application::NotifyFocus(true);
    Application::NotifyPause(true);
    EXPECT_NE(ProgressFile(), kOneBrickStruck);
}

TEST_F(RingProgressSaveMomentsTest, ThirtySecondsOfPlayWriteTheLevelInPlay) {
    Play();
    world.StepSeconds(28.0);
    EXPECT_EQ(ProgressFile(), kNothingWritten);
    world.StepSeconds(2.1);
    EXPECT_EQ(ProgressFile(), kOneBrickStruck);
}

}  // namespace
}  // namespace engine::testing
