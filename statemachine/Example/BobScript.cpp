/*
 * Shows a state machine at work with a figure that walks, runs, attacks, pauses and dies, mostly
 * by logging. Awake sets the first state and lists which states may follow which; Update runs the
 * base machine and then turns key presses into state changes. The handlers are registered by name
 * and none is called directly here. Attack and Pause share previousState, so entering one
 * overwrites what the other stored.
 */
#include "statemachine/Example/BobScript.h"

#include "platform/base/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

namespace ZarvoGame::FiniteStateMachineSystem::Example {

using engine::Input;
using engine::KeyCode;
using engine::Log;

RS_DEFINE(BobScript, "ZarvoGame.FiniteStateMachineSystem.Example") {
    type.Field("timer", &BobScript::timer)
        .Field("previousState", &BobScript::previousState)
        .Method("EnterStart", &BobScript::EnterStart)
        .Method("EnterWalk", &BobScript::EnterWalk)
        .Method("UpdateWalk", &BobScript::UpdateWalk)
        .Method("FixedUpdateWalk", &BobScript::FixedUpdateWalk)
        .Method("EnterRun", &BobScript::EnterRun)
        .Method("UpdateRun", &BobScript::UpdateRun)
        .Method("EnterAttack", &BobScript::EnterAttack)
        .Method("UpdateAttack", &BobScript::UpdateAttack)
        .Method("EnterPause", &BobScript::EnterPause)
        .Method("UpdatePause", &BobScript::UpdatePause)
        .Method("ExitPause", &BobScript::ExitPause)
        .Method("EnterDie", &BobScript::EnterDie)
        .Method("UpdateDie", &BobScript::UpdateDie);
}

// The machine is initialised before the transitions are added. Start leads only to Walk, Die only
// back to Start, and Pause lists no way to Die.
void BobScript::Awake() {
    InitializeFiniteStateMachine<BobStates>(BobStates::Start, false);
    AddTransitionsToState(BobStates::Start, {BobStates::Walk}, false);
    AddTransitionsToState(BobStates::Walk,
                          {BobStates::Run, BobStates::Attack, BobStates::Pause, BobStates::Die}, false);
    AddTransitionsToState(BobStates::Run,
                          {BobStates::Walk, BobStates::Attack, BobStates::Pause, BobStates::Die}, false);
    AddTransitionsToState(BobStates::Attack,
                          {BobStates::Walk, BobStates::Run, BobStates::Pause, BobStates::Die}, false);
    AddTransitionsToState(BobStates::Pause, {BobStates::Walk, BobStates::Attack, BobStates::Run}, false);
    AddTransitionsToState(BobStates::Die, {BobStates::Start}, false);
}

void BobScript::Update() {
    // The base update comes first, so keys are read after it has run for this frame.
    FiniteStateMachine::Update();
    // Each key acts on its own, so several keys in one frame chain their changes.
    if (Input::GetKeyDown(KeyCode::P) && CurrentState() != BobStates::Pause)
        ChangeCurrentState(BobStates::Pause);
    // The order of the tests matters: with W and R pressed together in Start, Walk comes first and
    // Run is then listed as its follower.
    if (Input::GetKeyDown(KeyCode::W)) ChangeCurrentState(BobStates::Walk);
    if (Input::GetKeyDown(KeyCode::A)) ChangeCurrentState(BobStates::Attack);
    if (Input::GetKeyDown(KeyCode::R)) ChangeCurrentState(BobStates::Run);
    if (Input::GetKeyDown(KeyCode::D)) ChangeCurrentState(BobStates::Die);
}

void BobScript::FixedUpdate() {
    FiniteStateMachine::FixedUpdate();
}

void BobScript::EnterStart(BobStates previous) {
    if (previous == BobStates::Die) Log::Info("I am back from the dead");
    Log::Info("Starting Bob");
}

void BobScript::EnterWalk(BobStates) {
    Log::Info("Setting walk");
}

void BobScript::UpdateWalk() {
    Log::Info("I am walking");
}

void BobScript::FixedUpdateWalk() {
    Log::Info("Physics calculations also");
}

void BobScript::EnterRun(BobStates) {
    Log::Info("EnterRun");
}

void BobScript::UpdateRun() {
    Log::Info("I am running");
}

// Remembers where the attack came from so that UpdateAttack can go back there, and restarts the
// clock so each attack gets its full time.
void BobScript::EnterAttack(BobStates previous) {
    previousState = previous;
    timer = 0.0f;
}

void BobScript::UpdateAttack() {
    Log::Info("I am attacking");
    timer += engine::Time::deltaTime();
    // Frame times add up to one second: at 0.25 per frame, the fourth update ends the attack.
    if (timer >= 1.0f) ChangeCurrentState(previousState);
}

void BobScript::EnterPause(BobStates previous) {
    previousState = previous;
}

// Nothing ends the pause by itself; it takes one of the keys read in Update, and P is ignored
// while paused.
void BobScript::UpdatePause() {}

void BobScript::ExitPause(BobStates) {}

void BobScript::EnterDie(BobStates) {
    Log::Info("I am so dead right now");
}

void BobScript::UpdateDie() {
    // S is read only here, so it has no effect in the other states.
    if (Input::GetKeyDown(KeyCode::S)) ChangeCurrentState(BobStates::Start);
}

}  // namespace ZarvoGame::FiniteStateMachineSystem::Example
