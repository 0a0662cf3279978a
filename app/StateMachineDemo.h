#pragma once
// The state machine demo scene: one object carrying the example actor.

namespace engine {
class Scene;
}

/// Adds an object "Bob" with a BobScript to `scene` (a scene being built or a live one), and a
/// button for each of the demo's keys.
void BuildStateMachineDemo(engine::Scene& scene);

namespace ringshot {
/// The --dump-state field "stateMachine": Bob's current state; null outside the demo.
void AddStateMachineStateSection();
}  // namespace ringshot
