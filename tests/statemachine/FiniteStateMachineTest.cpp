/*
 * Drives a state machine keyed by a three-value enum through a headless world and compares what it
 * did, word for word, with what it should have done. Test machines derive from the class under
 * test and register handlers by name; initialization binds those that fit the current state. Each
 * test initializes a machine, fills its transition table, requests changes or steps frames, then
 * checks three records: the handler journal, the captured log and the reported state.
 * Initialization must come first, because the other operations are refused until then. It also
 * runs the first enter handler, so many tests clear the journal before the part they examine.
 */
#include "statemachine/FiniteStateMachine.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"
#include "tests/statemachine/LoggedLines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ZarvoGame::FiniteStateMachineSystem::testing {
namespace {

using Lines = std::vector<std::string>;

// The enumerator names matter as well as the values: a handler is registered as a call moment
// followed by the state's name, such as EnterIdle. The tests cast 7 and 9 to this type to get
// values that no enumerator has.
enum class Phase { Idle = 0, Walk = 1, Jump = 2 };

// An empty optional becomes "-", so a handler that ran while the machine had no state would show
// up in the journal as "while -" instead of failing on the dereference.
std::string NameOf(std::optional<Phase> phase) {
    return phase ? std::string(engine::EnumInfo<Phase>::Name(*phase)) : "-";
}

/// The machine's operations opened up for the tests.
class OpenMachine : public FiniteStateMachine<Phase> {
public:
    using FiniteStateMachine::AddTransitionsToState;
    using FiniteStateMachine::FindStateRecord;
    using FiniteStateMachine::InitializeFiniteStateMachine;
    using FiniteStateMachine::IsLegalTransition;
};

/// Registers no handler at all.
class SilentMachine : public OpenMachine {
    RS_OBJECT(SilentMachine, OpenMachine)
};
// The empty body registers no methods, which is what leaves this machine without handlers in all
// three states.
RS_DEFINE(SilentMachine, "Tests.StateMachine") {}

/// Journals every handler call with its argument and the state the machine reported meanwhile.
/// Idle and Walk have all five handlers; Jump only an enter and a per-frame handler.
class RecordingMachine : public OpenMachine {
    RS_OBJECT(RecordingMachine, OpenMachine)
public:
    // Entries stay in call order, so one comparison checks which handlers ran, their arguments and
    // their sequence.
    Lines journal;
    /// When set, every enter handler asks for this change and keeps the answer.
    std::optional<Phase> requestFromEnter;
    // Passed on as the second argument of ChangeCurrentState, which skips the transition table but
    // not the other checks.
    bool forceRequest = false;
    // Gets one answer per enter call made while requestFromEnter is set, so its length also tells
    // how often the request was made.
    std::vector<bool> requestResults;

private:
    // The note is written before the request, so the entry shows the state as the handler found
    // it, whatever the nested change does.
    void Enter(const char* handler, Phase previous) {
        Note(std::string(handler) + "(" + NameOf(previous) + ")");
        if (requestFromEnter) requestResults.push_back(ChangeCurrentState(*requestFromEnter, forceRequest));
    }
    // Reads CurrentState() at the moment of the call. During a change from Idle to Walk this gives
    // "EnterWalk(Idle) while Idle", since the new state is not yet current.
    void Note(std::string call) { journal.push_back(call + " while " + NameOf(CurrentState())); }

    void EnterIdle(Phase previous) { Enter("EnterIdle", previous); }
    void UpdateIdle() { Note("UpdateIdle"); }
    void FixedUpdateIdle() { Note("FixedUpdateIdle"); }
    void LateUpdateIdle() { Note("LateUpdateIdle"); }
    void ExitIdle(Phase next) { Note("ExitIdle(" + NameOf(next) + ")"); }
    void EnterWalk(Phase previous) { Enter("EnterWalk", previous); }
    void UpdateWalk() { Note("UpdateWalk"); }
    void FixedUpdateWalk() { Note("FixedUpdateWalk"); }
    void LateUpdateWalk() { Note("LateUpdateWalk"); }
    void ExitWalk(Phase next) { Note("ExitWalk(" + NameOf(next) + ")"); }
    void EnterJump(Phase previous) { Enter("EnterJump", previous); }
    void UpdateJump() { Note("UpdateJump"); }
};
// The strings tie each method to its state and moment. A handler missing from this list would not
// be found by name, and the journals expected below would lose its entries.
RS_DEFINE(RecordingMachine, "Tests.StateMachine") {
    type.Method("EnterIdle", &RecordingMachine::EnterIdle)
        .Method("UpdateIdle", &RecordingMachine::UpdateIdle)
        .Method("FixedUpdateIdle", &RecordingMachine::FixedUpdateIdle)
        .Method("LateUpdateIdle", &RecordingMachine::LateUpdateIdle)
        .Method("ExitIdle", &RecordingMachine::ExitIdle)
        .Method("EnterWalk", &RecordingMachine::EnterWalk)
        .Method("UpdateWalk", &RecordingMachine::UpdateWalk)
        .Method("FixedUpdateWalk", &RecordingMachine::FixedUpdateWalk)
        .Method("LateUpdateWalk", &RecordingMachine::LateUpdateWalk)
        .Method("ExitWalk", &RecordingMachine::ExitWalk)
        .Method("EnterJump", &RecordingMachine::EnterJump)
        .Method("UpdateJump", &RecordingMachine::UpdateJump);
}

/// Handlers under the right names but with the wrong parameters.
class MisboundMachine : public OpenMachine {
    RS_OBJECT(MisboundMachine, OpenMachine)
public:
    // Counts calls to either handler; it has to stay 0, since neither may be bound.
    int calls = 0;

private:
    // The two signatures are the wrong way round: an enter handler must take one state value and a
    // per-frame handler none.
    void EnterIdle() { ++calls; }
    void UpdateIdle(Phase) { ++calls; }
};
RS_DEFINE(MisboundMachine, "Tests.StateMachine") {
    type.Method("EnterIdle", &MisboundMachine::EnterIdle).Method("UpdateIdle", &MisboundMachine::UpdateIdle);
}

constexpr double kOneFixedStep = 0.02;  // one frame holding exactly one physics step

// GoogleTest builds a new fixture for each test, so no machine, log line or frame carries over
// from one test to the next.
class FiniteStateMachineTest : public ::testing::Test {
protected:
    template <typename T>
    T* Make() {
        // Each call creates a separate object, so a test that loops must destroy its machine
        // before the next round or both would be stepped together.
        return world.Create("Machine")->AddComponent<T>();
    }
    Lines Logged() const { return LoggedLines(capture); }

    // Declared before the capture, so the capture is destroyed first and records nothing logged
    // while the world is built or torn down.
    engine::testing::TestWorld world;
    engine::LogCapture capture;
};

// Frames are stepped in each of the three states, so a missing handler is exercised for every
// state and every step, and the empty log shows that its absence is not reported.
TEST_F(FiniteStateMachineTest, MachineWithoutHandlersChangesAlongItsTableAndDoesNothingInEachState) {
    auto* machine = Make<SilentMachine>();
    machine->InitializeFiniteStateMachine<Phase>(Phase::Idle, false);
    machine->AddTransitionsToState(Phase::Idle, {Phase::Walk});
    machine->AddTransitionsToState(Phase::Walk, {Phase::Jump});
    EXPECT_EQ(machine->CurrentState(), Phase::Idle);

    world.Step(2, kOneFixedStep);
    EXPECT_TRUE(machine->ChangeCurrentState(Phase::Walk));
    world.Step(2, kOneFixedStep);
    EXPECT_TRUE(machine->ChangeCurrentState(Phase::Jump));
    world.Step(2, kOneFixedStep);

    EXPECT_EQ(machine->CurrentState(), Phase::Jump);
    EXPECT_EQ(Logged(), Lines{});
}

// With no earlier state to pass, the initial enter gets the initial state itself. Unlike in a
// later change, that state is already current when the handler runs, hence "EnterWalk(Walk) while
// Walk".
TEST_F(FiniteStateMachineTest, InitialEnterReceivesTheInitialStateAndItsStepHandlersAreBound) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug mode" : "quiet");
        capture.Clear();
        auto* machine = Make<RecordingMachine>();
        machine->InitializeFiniteStateMachine<Phase>(Phase::Walk, debug);

        EXPECT_EQ(machine->journal, Lines{"EnterWalk(Walk) while Walk"});
        EXPECT_EQ(Logged(),
                  debug ? Lines{"Info: FiniteStateMachine : Tests.StateMachine.RecordingMachine initialized "
                                "with Walk state."}
                        : Lines{});

        machine->journal.clear();
        world.Step(1, kOneFixedStep);
        // One frame with one physics step calls the handlers in this order: fixed update, update,
        // late update.
        EXPECT_EQ(machine->journal, (Lines{"FixedUpdateWalk while Walk", "UpdateWalk while Walk",
                                           "LateUpdateWalk while Walk"}));
        engine::Object::DestroyImmediate(&machine->GetSceneObject());
    }
}

// Both handlers run before the state switches: each notes "while Idle", and CurrentState() gives
// Walk only once the change has returned.
TEST_F(FiniteStateMachineTest, ChangeRunsExitThenEnterWhileTheOldStateIsStillCurrent) {
    auto* machine = Make<RecordingMachine>();
    machine->InitializeFiniteStateMachine<Phase>(Phase::Idle, true);
    machine->AddTransitionsToState(Phase::Idle, {Phase::Walk});
    machine->journal.clear();
    capture.Clear();

    EXPECT_TRUE(machine->ChangeCurrentState(Phase::Walk));
    EXPECT_EQ(machine->journal, (Lines{"ExitIdle(Walk) while Idle", "EnterWalk(Idle) while Idle"}));
    EXPECT_EQ(machine->CurrentState(), Phase::Walk);
    EXPECT_EQ(Logged(), Lines{"Info: Tests.StateMachine.RecordingMachine transition: Idle -> Walk."});

    machine->journal.clear();
    world.Step(1, kOneFixedStep);
    EXPECT_EQ(machine->journal,
              (Lines{"FixedUpdateWalk while Walk", "UpdateWalk while Walk", "LateUpdateWalk while Walk"}));

    // Jump has no physics-step or after-update handler: nothing of Walk's may still run.
    EXPECT_TRUE(machine->ChangeCurrentState(Phase::Jump, true));
    // Drops the exit from Walk and the enter into Jump, so that only the handlers of the next
    // frame are compared.
    machine->journal.clear();
    world.Step(1, kOneFixedStep);
    EXPECT_EQ(machine->journal, Lines{"UpdateJump while Jump"});
}

// The nested request is refused because a change is still running, not because of the table. The
// outer change succeeds all the same and ends in Walk.
TEST_F(FiniteStateMachineTest, EnterHandlerAskingForAnotherChangeIsRefused) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug mode" : "quiet");
        auto* machine = Make<RecordingMachine>();
        machine->InitializeFiniteStateMachine<Phase>(Phase::Idle, debug);
        machine->AddTransitionsToState(Phase::Idle, {Phase::Walk});
        machine->AddTransitionsToState(Phase::Walk, {Phase::Jump});  // the request itself would be legal
        // Set only after initialization; otherwise the initial EnterIdle would already make the
        // request and add a second answer.
        machine->requestFromEnter = Phase::Jump;
        machine->journal.clear();
        capture.Clear();

        EXPECT_TRUE(machine->ChangeCurrentState(Phase::Walk));
        EXPECT_EQ(machine->requestResults, std::vector<bool>{false});
        EXPECT_EQ(machine->CurrentState(), Phase::Walk);
        EXPECT_EQ(machine->journal, (Lines{"ExitIdle(Walk) while Idle", "EnterWalk(Idle) while Idle"}));
        // The transition line precedes the warning, so it is written before the enter handler
        // runs. Without debug mode the refusal leaves no trace but the returned false.
        EXPECT_EQ(
            Logged(),
            debug ? (Lines{
                        "Info: Tests.StateMachine.RecordingMachine transition: Idle -> Walk.",
                        "Warning: Tests.StateMachine.RecordingMachine requests transition to state Jump when "
                        "still transitioning."})
                  : Lines{});
        engine::Object::DestroyImmediate(&machine->GetSceneObject());
    }
}

TEST_F(FiniteStateMachineTest, InitialEnterAskingForAChangeIsRefusedAndTheInitialStateKeepsItsHandlers) {
    auto* machine = Make<RecordingMachine>();
    // Set before initialization this time, so the request comes from the very first enter handler.
    // Forcing it rules out the empty table as the reason for the refusal.
    machine->requestFromEnter = Phase::Walk;
    machine->forceRequest = true;
    machine->InitializeFiniteStateMachine<Phase>(Phase::Idle, true);

    EXPECT_EQ(machine->requestResults, std::vector<bool>{false});
    EXPECT_EQ(machine->CurrentState(), Phase::Idle);
    // The warning comes first because the machine reports itself initialized only after the
    // initial enter handler has returned.
    EXPECT_EQ(
        Logged(),
        (Lines{
            "Warning: Tests.StateMachine.RecordingMachine requests transition to state Walk when still "
            "transitioning.",
            "Info: FiniteStateMachine : Tests.StateMachine.RecordingMachine initialized with Idle state."}));
    machine->journal.clear();
    world.Step(1, kOneFixedStep);
    EXPECT_EQ(machine->journal,
              (Lines{"FixedUpdateIdle while Idle", "UpdateIdle while Idle", "LateUpdateIdle while Idle"}));
}

TEST_F(FiniteStateMachineTest, DuplicateTransitionIsLoggedOnceAndKeptOnce) {
    auto* machine = Make<SilentMachine>();
    machine->InitializeFiniteStateMachine<Phase>(Phase::Idle, false);

    // The second Walk is logged and skipped, Jump is still added, and the call returns true: a
    // duplicate does not stop the rest of the list.
    EXPECT_TRUE(machine->AddTransitionsToState(Phase::Idle, {Phase::Walk, Phase::Walk, Phase::Jump}));
    EXPECT_EQ(machine->FindStateRecord(Phase::Idle)->transitions,
              (std::vector<Phase>{Phase::Walk, Phase::Jump}));
    EXPECT_EQ(Logged(), Lines{"Error: State: Idle already contains a transition for Walk in "
                              "Tests.StateMachine.SilentMachine."});

    capture.Clear();
    // A later call appends to the targets already there. Jump is a duplicate of the first call's
    // entry, while Idle is accepted as its own target.
    EXPECT_TRUE(machine->AddTransitionsToState(Phase::Idle, {Phase::Jump, Phase::Idle}));
    EXPECT_EQ(machine->FindStateRecord(Phase::Idle)->transitions,
              (std::vector<Phase>{Phase::Walk, Phase::Jump, Phase::Idle}));
    EXPECT_EQ(Logged(), Lines{"Error: State: Idle already contains a transition for Jump in "
                              "Tests.StateMachine.SilentMachine."});
}

// The third argument of AddTransitionsToState opens a state to every target without listing any. A
// change to the same state then runs its exit and enter handlers like any other.
TEST_F(FiniteStateMachineTest, ForcedStateMayChangeToAnyStateIncludingItself) {
    auto* machine = Make<RecordingMachine>();
    machine->InitializeFiniteStateMachine<Phase>(Phase::Idle, false);
    EXPECT_TRUE(machine->AddTransitionsToState(Phase::Idle, {}, true));
    for (const Phase target : {Phase::Idle, Phase::Walk, Phase::Jump})
        EXPECT_TRUE(machine->IsLegalTransition(Phase::Idle, target)) << NameOf(target);

    machine->journal.clear();
    EXPECT_TRUE(machine->ChangeCurrentState(Phase::Idle));
    EXPECT_EQ(machine->journal, (Lines{"ExitIdle(Idle) while Idle", "EnterIdle(Idle) while Idle"}));

    // Every call sets the flag anew.
    machine->AddTransitionsToState(Phase::Idle, {Phase::Walk}, false);
    // With the flag off again only the listed Walk counts. Walk is no duplicate here, as the first
    // call listed no targets, so the log stays empty.
    EXPECT_FALSE(machine->IsLegalTransition(Phase::Idle, Phase::Jump));
    EXPECT_TRUE(machine->IsLegalTransition(Phase::Idle, Phase::Walk));
    EXPECT_EQ(Logged(), Lines{});
}

TEST_F(FiniteStateMachineTest, ForcedChangeIgnoresTheTableButNotUnknownStates) {
    auto* machine = Make<RecordingMachine>();
    machine->InitializeFiniteStateMachine<Phase>(Phase::Walk, false);
    machine->journal.clear();

    EXPECT_TRUE(machine->ChangeCurrentState(Phase::Jump, true));
    EXPECT_EQ(machine->journal, (Lines{"ExitWalk(Jump) while Walk", "EnterJump(Walk) while Walk"}));
    EXPECT_EQ(machine->CurrentState(), Phase::Jump);

    // Forcing skips the table but not the check that the target is a known state. As 7 has no
    // enumerator, the message shows the number, and it is logged although debug mode is off.
    EXPECT_FALSE(machine->ChangeCurrentState(static_cast<Phase>(7), true));
    EXPECT_EQ(machine->CurrentState(), Phase::Jump);
    EXPECT_EQ(Logged(),
              Lines{"Error: Tests.StateMachine.RecordingMachine requests transition: Jump -> 7 is not a "
                    "defined transition."});
}

// Even a forced change is refused without a configuration. Each of the three calls logs its own
// error, and a machine in this condition has no state and no state records.
TEST_F(FiniteStateMachineTest, EveryOperationBeforeInitializationIsRefusedWithTheSameError) {
    auto* machine = Make<RecordingMachine>();
    const std::string notInitialized =
        "Error: Tests.StateMachine.RecordingMachine: FiniteStateMachine is not "
        "initialized. You need to call InitializeFiniteStateMachine().";

    EXPECT_FALSE(machine->AddTransitionsToState(Phase::Idle, {Phase::Walk}));
    EXPECT_FALSE(machine->IsLegalTransition(Phase::Idle, Phase::Walk));
    EXPECT_FALSE(machine->ChangeCurrentState(Phase::Walk, true));
    EXPECT_EQ(Logged(), (Lines{notInitialized, notInitialized, notInitialized}));
    EXPECT_EQ(machine->CurrentState(), std::nullopt);
    EXPECT_EQ(machine->FindStateRecord(Phase::Idle), nullptr);

    world.Step(2, kOneFixedStep);
    EXPECT_EQ(machine->journal, Lines{}) << "the engine steps do nothing yet";
}

TEST_F(FiniteStateMachineTest, SecondInitializationIsRefusedAndTheFirstConfigurationStays) {
    auto* machine = Make<RecordingMachine>();
    machine->InitializeFiniteStateMachine<Phase>(Phase::Idle, false);
    machine->AddTransitionsToState(Phase::Idle, {Phase::Walk});
    machine->journal.clear();

    // State and debug flag both differ from the first call, so anything taken over from this one
    // would show in the checks that follow.
    machine->InitializeFiniteStateMachine<Phase>(Phase::Jump, true);
    EXPECT_EQ(Logged(),
              Lines{"Error: The FiniteStateMachine component on Tests.StateMachine.RecordingMachine is "
                    "already initialized."});
    EXPECT_EQ(machine->journal, Lines{}) << "no second enter";
    EXPECT_EQ(machine->CurrentState(), Phase::Idle);

    capture.Clear();
    // Succeeds only if the first table survived, and would log an Info line if debug mode had been
    // switched on.
    EXPECT_TRUE(machine->ChangeCurrentState(Phase::Walk));
    EXPECT_EQ(Logged(), Lines{}) << "debug mode stays off";
}

TEST_F(FiniteStateMachineTest, TransitionTableDecidesWhichChangesAreLegal) {
    auto* machine = Make<RecordingMachine>();
    machine->InitializeFiniteStateMachine<Phase>(Phase::Idle, false);
    machine->AddTransitionsToState(Phase::Idle, {Phase::Walk});
    machine->AddTransitionsToState(Phase::Walk, {Phase::Idle, Phase::Jump});

    struct Case {
        Phase from;
        Phase to;
        bool legal;
    };
    // Jump is given no targets, so no change leads out of it. The value 9 is tried on both sides
    // to show that an unknown state gives false as source and as target.
    const Case cases[] = {
        {Phase::Idle, Phase::Walk, true},
        {Phase::Idle, Phase::Jump, false},
        {Phase::Idle, Phase::Idle, false},  // a state is not its own target unless listed
        {Phase::Walk, Phase::Idle, true},
        {Phase::Walk, Phase::Jump, true},
        {Phase::Walk, Phase::Walk, false},
        {Phase::Jump, Phase::Idle, false},
        {Phase::Idle, static_cast<Phase>(9), false},
        {static_cast<Phase>(9), Phase::Idle, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(machine->IsLegalTransition(c.from, c.to), c.legal)
            << static_cast<int>(c.from) << " -> " << static_cast<int>(c.to);
    // Asking whether a change is legal logs nothing, even for unknown states; the error below
    // comes from the refused change itself.
    EXPECT_EQ(Logged(), Lines{});

    // A refused change keeps the state and its handlers.
    machine->journal.clear();
    EXPECT_FALSE(machine->ChangeCurrentState(Phase::Jump));
    EXPECT_EQ(Logged(),
              Lines{"Error: Tests.StateMachine.RecordingMachine requests transition: Idle -> Jump is not a "
                    "defined transition."});
    world.Step(1, kOneFixedStep);
    EXPECT_EQ(machine->journal,
              (Lines{"FixedUpdateIdle while Idle", "UpdateIdle while Idle", "LateUpdateIdle while Idle"}));

    // Along the table and back.
    EXPECT_TRUE(machine->ChangeCurrentState(Phase::Walk));
    EXPECT_TRUE(machine->ChangeCurrentState(Phase::Jump));
    EXPECT_FALSE(machine->ChangeCurrentState(Phase::Walk)) << "Jump has no way out";
    EXPECT_EQ(machine->CurrentState(), Phase::Jump);
}

TEST_F(FiniteStateMachineTest, HandlerWithTheWrongParametersIsReportedAndLeftUnbound) {
    auto* machine = Make<MisboundMachine>();
    machine->InitializeFiniteStateMachine<Phase>(Phase::Idle, false);
    // Both errors are logged during initialization, before any frame runs, and the machine still
    // starts in Idle.
    EXPECT_EQ(
        Logged(),
        (Lines{
            "Error: Tests.StateMachine.MisboundMachine: handler EnterIdle must take one state value; it is "
            "not "
            "bound.",
            "Error: Tests.StateMachine.MisboundMachine: handler UpdateIdle must take no arguments; it is not "
            "bound."}));
    // A bound UpdateIdle would be called in each of these frames, so the count shows that it was
    // left out.
    world.Step(2, kOneFixedStep);
    EXPECT_EQ(machine->calls, 0);
    EXPECT_EQ(machine->CurrentState(), Phase::Idle);
}

}  // namespace
}  // namespace ZarvoGame::FiniteStateMachineSystem::testing
