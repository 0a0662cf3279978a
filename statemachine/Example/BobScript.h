#pragma once
// The example actor: a character whose six states are driven by the keyboard and whose
// handlers write fixed lines to the log. Keys: W walk, R run, A attack (returns to the state
// it came from after one second), P pause (left with W, A or R), D die, S (while dead) start again.

#include "platform/core/TypeRegistry.h"
#include "statemachine/Example/BobStates.h"
#include "statemachine/FiniteStateMachine.h"

namespace ZarvoGame::FiniteStateMachineSystem::Example {

class BobScript : public FiniteStateMachine<BobStates> {
    RS_OBJECT(BobScript, FiniteStateMachine<BobStates>)
public:
    /// Seconds spent in Attack.
    float timer = 0.0f;
    /// The state Attack or Pause was entered from.
    BobStates previousState = BobStates::Start;

    /// Initializes the machine in Start and adds Bob's transition table.
    void Awake() override;
    /// Runs the current state's handler, then the keys pressed this frame.
    void Update() override;
    /// Runs the current state's physics-step handler.
    void FixedUpdate() override;

private:
    void EnterStart(BobStates previous);
    void EnterWalk(BobStates previous);
    void UpdateWalk();
    void FixedUpdateWalk();
    void EnterRun(BobStates previous);
    void UpdateRun();
    void EnterAttack(BobStates previous);
    void UpdateAttack();
    void EnterPause(BobStates previous);
    void UpdatePause();
    void ExitPause(BobStates nextState);
    /// Receives the state being left.
    void EnterDie(BobStates next);
    void UpdateDie();
};

}  // namespace ZarvoGame::FiniteStateMachineSystem::Example
