// The splash's scene select: a tap on one of its buttons opens that scene instead of the brick
// shooter; anything else (no tap, a tap beside the buttons) goes on to the Game scene.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace ringshot::testing {
namespace {

TEST(SplashSceneSelect, AButtonOpensItsSceneAndEverythingElseGoesOnToTheGame) {
    struct Case {
        const char* script;
        int frames;
        const char* scene;
    };
    // The buttons sit in a row near the bottom: RUNNER, PLAZA, IDLE, STATES from the left.
    const Case cases[] = {
        {"", 40, "Game"},
        {"2 tap 0.5 0.5\n", 40, "Game"},
        {"2 tap 0.148 0.927\n", 40, "RunnerDemo"},
        {"2 tap 0.383 0.927\n", 40, "ThirdPersonDemo"},
        {"3 tap 0.618 0.927\n", 40, "IdleDemo"},
        {"2 tap 0.853 0.927\n", 40, "StateMachineDemo"},
        // A press that goes on keeps the splash up; its release lets the game scene show.
        {"2 hold 0.5 0.5 60\n", 50, "Splash"},
        {"2 hold 0.5 0.5 60\n", 80, "Game"},
    };
    for (const Case& c : cases) {
        GameRun game;
        auto run = game.Run(c.script, c.frames);
        ASSERT_EQ(run.exitCode, 0) << c.script << run.output;
        EXPECT_EQ(run.state["scene"], c.scene) << c.script;
    }
}

}  // namespace
}  // namespace ringshot::testing
