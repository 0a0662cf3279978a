#pragma once
// A burst of a particle system: `count` particles at `time` seconds into each cycle, repeated
// `cycles` times `interval` seconds apart.

namespace engine {

template <typename R>
class RecordFields;

struct ParticleBurst {
    float time = 0.0f;
    int count = 30;
    int cycles = 1;
    float interval = 0.01f;

    static void Describe(RecordFields<ParticleBurst>& r);
};

}  // namespace engine
