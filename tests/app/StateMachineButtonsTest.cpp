// The state machine demo driven by its on-screen buttons alone: each tap does what the key it
// shows does.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace ringshot::testing {
namespace {

// Where each key's button sits, as fractions of the screen from the top-left: the first row
// holds W R A P, the lower one D S T.
std::pair<double, double> ButtonAt(char key) {
    switch (key) {
        case 'W':
            return {0.133, 0.813};
        case 'R':
            return {0.378, 0.813};
        case 'A':
            return {0.622, 0.813};
        case 'P':
            return {0.867, 0.813};
        case 'D':
            return {0.256, 0.914};
        case 'S':
            return {0.5, 0.914};
        default:
            return {0.744, 0.914};
    }
}

TEST(StateMachineButtons, TappedButtonsMoveBobThroughHisStates) {
    struct Step {
        char key;
        const char* state;
        const char* logged;
    };
    // Each step taps one more button than the one before; D from Start is not allowed.
    const Step steps[] = {
        {'D', "Start", "is not a defined transition"},
        {'W', "Walk", "Setting walk"},
        {'R', "Run", "EnterRun"},
        {'P', "Pause", nullptr},
        {'A', "Attack", "I am attacking"},
        {'D', "Die", "I am so dead right now"},
        {'S', "Start", "I am back from the dead"},
    };
    std::string script;
    int frame = 5;
    for (const Step& step : steps) {
        const auto [x, y] = ButtonAt(step.key);
        script += std::to_string(frame) + " tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
        GameRun game;
        auto run = game.Run(script, frame + 10, "--headless --scene StateMachineDemo");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.state["stateMachine"]["state"], step.state) << "after tapping " << step.key;
        if (step.logged) {
            EXPECT_NE(run.log.find(step.logged), std::string::npos) << step.key;
        }
        frame += 12;
    }
}

}  // namespace
}  // namespace ringshot::testing
