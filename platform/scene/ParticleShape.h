#pragma once
// Where a particle system emits from, in its own space (+Z is the emitter's forward).

namespace engine {

enum class ParticleShape {
    Sphere,  ///< Anywhere inside a ball of the radius, flying outwards from its centre.
    Cone,    ///< From a disc of the radius facing +Z, spreading up to the angle at its rim.
    Circle,  ///< From a disc of the radius in the XY plane, flying outwards within that plane.
};

}  // namespace engine
