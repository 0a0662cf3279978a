/*
 * A BobScript is driven through its state machine with scripted key presses, and its state and
 * exact log lines are compared frame by frame. Frame schedules keys for the coming frame, runs it
 * and returns only that frame's lines; Press brings bob to a starting state and drops the lines.
 * Within a frame the physics lines come first, then the current state's own line, then whatever
 * the keys cause. Frame lengths are chosen so that physics steps and the attack's one second fall
 * on exact frames.
 */
#include "statemachine/Example/BobScript.h"

#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/time/Time.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"
#include "tests/statemachine/LoggedLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace ZarvoGame::FiniteStateMachineSystem::Example {
namespace {

using engine::KeyCode;
using testing::LoggedLines;
using Lines = std::vector<std::string>;

constexpr double kPhysicsFrame = 0.02;       // a frame holding exactly one physics step
constexpr double kBinaryFrame = 1.0 / 64.0;  // sums to exactly one second in 64 frames
const std::string kType = "ZarvoGame.FiniteStateMachineSystem.Example.BobScript";

// Builds the full line expected when a key asks for a transition the table does not hold, such as
// Start -> Die.
std::string NotDefined(const std::string& from, const std::string& to) {
    return "Error: " + kType + " requests transition: " + from + " -> " + to +
           " is not a defined transition.";
}

class BobScriptTest : public ::testing::Test {
protected:
    // The capture member is already constructed when this body runs, so it catches the line bob
    // logs on being added, before any frame.
    BobScriptTest() {
        world.app().AddSystem(&input);
        bob = world.Create("Bob")->AddComponent<BobScript>();
    }

    /// Presses `keys` in the next frame, runs it and returns the lines it logged.
    Lines Frame(std::initializer_list<KeyCode> keys = {}, double delta = kPhysicsFrame) {
        // Drops earlier lines, including the start message, so the result belongs to this frame
        // alone.
        capture.Clear();
        // The source takes keys by frame number, and the step below runs the frame after the
        // current one.
        const int next = engine::Time::frameCount() + 1;
        for (const KeyCode key : keys) source.KeyPress(next, key);
        world.Step(1, delta);
        return LoggedLines(capture);
    }
    /// Presses the keys one at a time, each followed by a frame in which it is released (a key
    /// released in the frame after its press cannot go down again in that frame).
    void Press(std::initializer_list<KeyCode> keys) {
        for (const KeyCode key : keys) {
            Frame({key});
            Frame();
        }
    }

    // Declared before the input system, which keeps a reference to it and must be destroyed first.
    engine::ScriptedInputSource source;
    engine::InputSystem input{source};  // outlives the world, which holds it as a system
    engine::testing::TestWorld world;
    engine::LogCapture capture;
    BobScript* bob = nullptr;
};

TEST_F(BobScriptTest, StartingBobIsLoggedOnceFromInitialization) {
    EXPECT_EQ(LoggedLines(capture), Lines{"Info: Starting Bob"});
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_EQ(bob->CurrentState(), BobStates::Start);
}

TEST_F(BobScriptTest, KeyOutsideTheTableOnlyLogsTheNotDefinedError) {
    struct Case {
        std::initializer_list<KeyCode> path;
        KeyCode key;
        BobStates stays;
        const char* from;
        const char* to;
    };
    // The cases share one bob and run in order, so a path starts from the state the previous case
    // left: R leads from Walk to Run, P from Run to Pause, and W, D from Pause by way of Walk to
    // Die.
    const Case cases[] = {
        {{}, KeyCode::D, BobStates::Start, "Start", "Die"},
        {{}, KeyCode::A, BobStates::Start, "Start", "Attack"},
        {{}, KeyCode::R, BobStates::Start, "Start", "Run"},
        {{}, KeyCode::P, BobStates::Start, "Start", "Pause"},
        {{KeyCode::W}, KeyCode::W, BobStates::Walk, "Walk", "Walk"},
        {{KeyCode::R}, KeyCode::R, BobStates::Run, "Run", "Run"},
        {{KeyCode::P}, KeyCode::D, BobStates::Pause, "Pause", "Die"},
        {{KeyCode::W, KeyCode::D}, KeyCode::W, BobStates::Die, "Die", "Walk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        Press(c.path);
        EXPECT_EQ(bob->CurrentState(), c.stays);
        // At 1/64 s the frame is shorter than a physics step, so whether a physics line appears
        // depends on the time built up. Only the last line is therefore compared, and it must
        // occur once.
        const Lines lines = Frame({c.key}, kBinaryFrame);
        EXPECT_EQ(lines.back(), NotDefined(c.from, c.to));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), lines.back()), 1);
        EXPECT_EQ(bob->CurrentState(), c.stays);
    }
}

TEST_F(BobScriptTest, WalkLogsEveryFrameAndEveryPhysicsStep) {
    // The frame of the key press logs just the entry; walking itself starts with the next frame.
    EXPECT_EQ(Frame({KeyCode::W}), Lines{"Info: Setting walk"});
    EXPECT_EQ(Frame(), (Lines{"Info: Physics calculations also", "Info: I am walking"}));
    // A frame of 0.06 s holds three physics steps but one update, so the physics line comes three
    // times and the walking line once.
    EXPECT_EQ(Frame({}, 3 * kPhysicsFrame),
              (Lines{"Info: Physics calculations also", "Info: Physics calculations also",
                     "Info: Physics calculations also", "Info: I am walking"}));
    EXPECT_EQ(bob->CurrentState(), BobStates::Walk);
}

TEST_F(BobScriptTest, WalkAndRunSwitchBothWays) {
    Press({KeyCode::W});
    // Walk still has its turn in this frame before the key moves bob to Run.
    EXPECT_EQ(Frame({KeyCode::R}),
              (Lines{"Info: Physics calculations also", "Info: I am walking", "Info: EnterRun"}));
    EXPECT_EQ(Frame(), Lines{"Info: I am running"});
    EXPECT_EQ(Frame({KeyCode::W}), (Lines{"Info: I am running", "Info: Setting walk"}));
    EXPECT_EQ(bob->CurrentState(), BobStates::Walk);
}

TEST_F(BobScriptTest, AttackReturnsToTheStateItCameFromAfterOneSecond) {
    // Goes through Walk first, so that returning to Run shows the attack remembers the latest
    // state.
    Press({KeyCode::W, KeyCode::R});
    for (int attack = 0; attack < 2; ++attack) {  // the second attack shows the timer starts again
        SCOPED_TRACE(attack == 0 ? "first attack" : "second attack");
        EXPECT_EQ(Frame({KeyCode::A}, kBinaryFrame), Lines{"Info: I am running"});
        EXPECT_EQ(bob->CurrentState(), BobStates::Attack);
        // The entry frame does not count towards the attack's time. Frames 1 to 63 add up to 63/64
        // s, and frame 64 reaches exactly 1 s: it logs one more attack line and then enters Run.
        for (int frame = 1; frame < 64; ++frame) {
            ASSERT_EQ(Frame({}, kBinaryFrame), Lines{"Info: I am attacking"}) << "frame " << frame;
            ASSERT_EQ(bob->CurrentState(), BobStates::Attack) << "frame " << frame;
        }
        EXPECT_EQ(Frame({}, kBinaryFrame), (Lines{"Info: I am attacking", "Info: EnterRun"}));
        EXPECT_EQ(bob->CurrentState(), BobStates::Run);
        EXPECT_EQ(Frame({}, kBinaryFrame), Lines{"Info: I am running"});
    }
}

TEST_F(BobScriptTest, PauseIgnoresPAndIsLeftWithWRorA) {
    struct Case {
        KeyCode key;
        BobStates target;
        Lines logged;
    };
    const Case cases[] = {
        {KeyCode::W, BobStates::Walk, {"Info: Setting walk"}},
        {KeyCode::R, BobStates::Run, {"Info: EnterRun"}},
        {KeyCode::A, BobStates::Attack, {}},
    };
    Press({KeyCode::W});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.target));
        Press({KeyCode::P});
        ASSERT_EQ(bob->CurrentState(), BobStates::Pause);
        // Unlike W in Walk or R in Run, asking for the current state here logs no error.
        EXPECT_EQ(Frame({KeyCode::P}), Lines{}) << "P while paused changes nothing";
        EXPECT_EQ(Frame(), Lines{}) << "a pause does nothing";
        EXPECT_EQ(bob->CurrentState(), BobStates::Pause);
        EXPECT_EQ(Frame({c.key}), c.logged);
        EXPECT_EQ(bob->CurrentState(), c.target);
    }
    // The attack came from the pause, so it ends there.
    for (int frame = 0; frame < 64; ++frame) Frame({}, kBinaryFrame);
    EXPECT_EQ(bob->CurrentState(), BobStates::Pause);
}

TEST_F(BobScriptTest, DeadBobComesBackWithSAndSaysSoBeforeStarting) {
    Press({KeyCode::W});
    EXPECT_EQ(Frame({KeyCode::D}), (Lines{"Info: Physics calculations also", "Info: I am walking",
                                          "Info: I am so dead right now"}));
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_EQ(Frame({KeyCode::S}), (Lines{"Info: I am back from the dead", "Info: Starting Bob"}));
    EXPECT_EQ(bob->CurrentState(), BobStates::Start);
    // Releases S, which could not go down again in the very next frame.
    Frame();
    EXPECT_EQ(Frame({KeyCode::S}), Lines{}) << "S only matters while dead";
    EXPECT_EQ(Frame({KeyCode::W}), Lines{"Info: Setting walk"}) << "the table holds after a resurrection";
}

TEST_F(BobScriptTest, KeysOfOneFrameActInTheOrderPWARD) {
    Press({KeyCode::W});
    // P pauses before W walks on again; R runs before D kills.
    EXPECT_EQ(Frame({KeyCode::W, KeyCode::P}),
              (Lines{"Info: Physics calculations also", "Info: I am walking", "Info: Setting walk"}));
    // P takes bob from Walk to Pause and W brings him back. With W first, Walk -> Walk would log
    // an error and bob would end paused.
    EXPECT_EQ(bob->CurrentState(), BobStates::Walk);
    // Both transitions happen within one frame, so Run is entered and left without logging its
    // running line.
    EXPECT_EQ(Frame({KeyCode::D, KeyCode::R}), (Lines{"Info: Physics calculations also", "Info: I am walking",
                                                      "Info: EnterRun", "Info: I am so dead right now"}));
    EXPECT_EQ(bob->CurrentState(), BobStates::Die);
}

}  // namespace
}  // namespace ZarvoGame::FiniteStateMachineSystem::Example
