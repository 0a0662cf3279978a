// Per-step cost of a finite state machine: the engine's per-frame call on a machine whose
// current state has a bound handler, against the same call on a behaviour that overrides
// Update itself. Both are reached through a Behaviour pointer, as the frame loop reaches them.

#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"
#include "statemachine/FiniteStateMachine.h"

#include <benchmark/benchmark.h>

namespace {

using ZarvoGame::FiniteStateMachineSystem::FiniteStateMachine;

enum class Gear { Low, High, Idle };

/// Low has a per-frame handler, Idle has none; Low and High switch back and forth.
class GearMachine : public FiniteStateMachine<Gear> {
    RS_OBJECT(GearMachine, FiniteStateMachine<Gear>)
public:
    long long steps = 0;
    void Setup(Gear initial) {
        InitializeFiniteStateMachine<Gear>(initial, false);
        AddTransitionsToState(Gear::Low, {Gear::High});
        AddTransitionsToState(Gear::High, {Gear::Low});
    }

private:
    void UpdateLow() { ++steps; }
    void EnterLow(Gear) { ++steps; }
    void EnterHigh(Gear) { ++steps; }
};
RS_DEFINE(GearMachine, "Bench.StateMachine") {
    type.Method("UpdateLow", &GearMachine::UpdateLow)
        .Method("EnterLow", &GearMachine::EnterLow)
        .Method("EnterHigh", &GearMachine::EnterHigh);
}

/// The baseline: the handler's work in an Update override.
class DirectUpdate : public engine::Behaviour {
    RS_OBJECT(DirectUpdate, engine::Behaviour)
public:
    long long steps = 0;
    void Update() override { ++steps; }
};
RS_DEFINE(DirectUpdate, "Bench.StateMachine") {}

/// Calls Update through an opaque Behaviour pointer, so the call stays virtual.
void RunUpdates(benchmark::State& state, engine::Behaviour* target) {
    benchmark::DoNotOptimize(target);
    for (auto _ : state) {
        target->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_StateMachineStepBoundHandler(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Application app;
    auto* machine = engine::SceneObject::Create("Machine")->AddComponent<GearMachine>();
    machine->Setup(Gear::Low);
    RunUpdates(state, machine);
    if (machine->steps < static_cast<long long>(state.iterations()))
        state.SkipWithError("handler not called");
}
BENCHMARK(BM_StateMachineStepBoundHandler);

void BM_StateMachineStepNoHandler(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Application app;
    auto* machine = engine::SceneObject::Create("Machine")->AddComponent<GearMachine>();
    machine->Setup(Gear::Idle);
    RunUpdates(state, machine);
}
BENCHMARK(BM_StateMachineStepNoHandler);

void BM_DirectVirtualUpdate(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Application app;
    auto* direct = engine::SceneObject::Create("Direct")->AddComponent<DirectUpdate>();
    RunUpdates(state, direct);
    if (direct->steps < static_cast<long long>(state.iterations())) state.SkipWithError("update not called");
}
BENCHMARK(BM_DirectVirtualUpdate);

/// One legal change with its checks and an enter handler (two changes per iteration).
void BM_StateMachineChange(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Application app;
    auto* machine = engine::SceneObject::Create("Machine")->AddComponent<GearMachine>();
    machine->Setup(Gear::Low);
    for (auto _ : state) {
        benchmark::DoNotOptimize(machine->ChangeCurrentState(Gear::High));
        benchmark::DoNotOptimize(machine->ChangeCurrentState(Gear::Low));
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_StateMachineChange);

}  // namespace
