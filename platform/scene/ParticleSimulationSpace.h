#pragma once
// Whether live particles move with their emitter.

namespace engine {

enum class ParticleSimulationSpace {
    Local,  ///< Particles live in the emitter's space and follow it when it moves.
    World,  ///< Particles are left where they were emitted.
};

}  // namespace engine
