#pragma once
// The state machine demo scene: one object carrying the example actor.

namespace engine {
class Scene;
}

/// Adds an object "Bob" with a BobScript to `scene` (a scene being built or a live one).
void BuildStateMachineDemo(engine::Scene& scene);
