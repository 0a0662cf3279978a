/*
 * Checks at which point of which frame a behaviour's coroutines resume, and what ends them. The
 * routines of Waiter add a line to its log at each stage, and the tests advance a TestWorld and
 * compare that log, so the order of the entries is the evidence. A routine runs inside
 * StartRoutine up to its first wait; after that, only stepping the world moves it on. Where a
 * routine should be gone, a RunningCount of 0 confirms that the scheduler has let go of it.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/TypeBuilder.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class Waiter : public Behaviour {
    RS_OBJECT(Waiter, Behaviour)
public:
    std::vector<std::string> log;
    bool gate = false;

    Routine Scaled() {
        log.push_back("scaled:start");
        co_await WaitForSeconds{1.0f};
        log.push_back("scaled:done");
    }
    Routine Real() {
        co_await WaitForSecondsRealtime{1.0f};
        log.push_back("real:done");
    }
    Routine Frames() {
        log.push_back("frame:" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        log.push_back("frame:" + std::to_string(Time::frameCount()));
        co_await EndOfFrame{};
        log.push_back("end:" + std::to_string(Time::frameCount()));
        co_await EndOfFrame{};
        log.push_back("end:" + std::to_string(Time::frameCount()));
    }
    Routine Gate() {
        // The condition reads gate afresh at each check, through the captured this, so a test
        // opens the gate by setting the field.
        co_await WaitUntil{[this] { return gate; }};
        log.push_back("gate:open");
    }
    Routine Child() {
        log.push_back("child:start");
        co_await NextFrame{};
        log.push_back("child:end");
    }
    Routine Parent() {
        log.push_back("parent:start");
        // The parent stays suspended until the child has finished, including the frame the child
        // itself waits for.
        co_await Child();
        log.push_back("parent:after-child");
        co_await Child();
        log.push_back("parent:end");
    }
    Routine Forever() {
        while (true) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
    Routine StopsItself() {
        log.push_back("before");
        // The body is still running when it asks to be stopped, so the coroutine may not be
        // destroyed on the spot. It goes on to the next co_await and is not resumed from there.
        StopAllRoutines();
        co_await NextFrame{};
        log.push_back("never");
    }
};
RS_DEFINE(Waiter, "engine.testing") {}

class RoutineTest : public ::testing::Test {
protected:
    TestWorld world;
    // The initialiser uses world, so world has to be declared first.
    Waiter* waiter = world.Create("W")->AddComponent<Waiter>();
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(waiter->log.begin(), waiter->log.end(), entry));
    }
};

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    waiter->StartRoutine(waiter->Scaled());
    waiter->StartRoutine(waiter->Real());
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"scaled:start"})) << "runs at once up to the first wait";
    Time::SetTimeScale(0.0f);
    world.StepSeconds(2.0);
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"scaled:start", "real:done"}));
    Time::SetTimeScale(1.0f);
    // The two seconds at scale 0 counted for nothing. Of the one second to wait, 0.9 is still too
    // short, and the 0.2 that follows brings it to 1.1.
    world.StepSeconds(0.9);
    EXPECT_EQ(Count("scaled:done"), 0);
    world.StepSeconds(0.2);
    EXPECT_EQ(Count("scaled:done"), 1);
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameResumeAtTheirPoints) {
    world.Step();                            // frame 1
    waiter->StartRoutine(waiter->Frames());  // started between frames 1 and 2
    world.Step();
    world.Step();
    world.Step();
    // Starting logs frame 1 at once. Frame 2 resumes NextFrame and then, at its end, the first
    // EndOfFrame. The second one is awaited when that end has already come, so it resumes at the
    // end of frame 3.
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"frame:1", "frame:2", "end:2", "end:3"}));
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    waiter->StartRoutine(waiter->Gate());
    world.Step(5);
    EXPECT_EQ(Count("gate:open"), 0);
    waiter->gate = true;
    world.Step();
    EXPECT_EQ(Count("gate:open"), 1);
}

TEST_F(RoutineTest, AwaitingAChildRunsItToCompletionFirst) {
    waiter->StartRoutine(waiter->Parent());
    // Each child waits for one frame, and the three steps cover both children.
    world.Step(3);
    EXPECT_EQ(waiter->log,
              (std::vector<std::string>{"parent:start", "child:start", "child:end", "parent:after-child",
                                        "child:start", "child:end", "parent:end"}));
    EXPECT_EQ(world.app().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutinesStopOnDeactivationDestructionAndStopAll) {
    waiter->StartRoutine(waiter->Forever());
    world.Step(2);
    // One tick comes from starting and one from each of the two steps.
    EXPECT_EQ(Count("tick"), 3);
    waiter->SetEnabled(false);  // disabling the behaviour alone does not stop them
    world.Step();
    EXPECT_EQ(Count("tick"), 4);
    waiter->SetEnabled(true);
    waiter->GetSceneObject().SetActive(false);
    world.Step(2);
    EXPECT_EQ(Count("tick"), 4);
    EXPECT_EQ(world.app().Routines().RunningCount(), 0u);

    waiter->GetSceneObject().SetActive(true);
    EXPECT_FALSE(waiter->StartRoutine(waiter->Forever()).IsNull());
    waiter->StopAllRoutines();
    world.Step(2);
    // The old routine does not come back when the object is activated again. The fifth tick is the
    // one the new routine logs as it starts, before StopAllRoutines ends it.
    EXPECT_EQ(Count("tick"), 5);

    waiter->StartRoutine(waiter->Forever());
    Object::Destroy(&waiter->GetSceneObject());
    world.Step(3);
    // The behaviour is destroyed with its object, so the check asks the world and no longer
    // touches waiter.
    EXPECT_EQ(world.app().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsSafely) {
    // The routine stops itself before StartRoutine returns, so there is no running routine left
    // for the handle to refer to.
    EXPECT_TRUE(waiter->StartRoutine(waiter->StopsItself()).IsNull());
    world.Step(2);
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"before"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
    LogCapture capture;
    waiter->GetSceneObject().SetActive(false);
    EXPECT_TRUE(waiter->StartRoutine(waiter->Forever()).IsNull());
    EXPECT_EQ(
        capture.Texts(LogLevel::Warning),
        (std::vector<std::string>{"Routine couldn't be started because the scene object 'W' is inactive!"}));
}

}  // namespace
}  // namespace engine::testing
