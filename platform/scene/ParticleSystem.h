#pragma once
// The state of a particle effect, simulated on the CPU so a renderer can draw the particles
// as billboards. The ParticleSimulator advances every enabled system after Update.
//
// Life of an effect: Play() starts a cycle of `duration` seconds (after `startDelay`) in which
// particles are emitted at `rateOverTime` per second and in `bursts`; a looping effect starts
// the next cycle at once, a one-shot one stops emitting and stays playing until its last
// particle dies. Stop() ends the emission at once and lets the live particles finish; Clear()
// removes the live particles. Play() on an effect that is playing does nothing, so
// "Clear(); Play();" restarts an effect whose emission is over.
// Emission points and directions come from engine::Random: a seeded run repeats exactly.
// The emitter's scale is ignored.
// On a thread whose particles nothing draws (SetUnseen), a system keeps only each particle's
// remaining life: its count, its end and its draws from engine::Random are what they would be,
// and particles() stays empty.

#include "platform/base/Color.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Particle.h"
#include "platform/scene/ParticleBurst.h"
#include "platform/scene/ParticleShape.h"
#include "platform/scene/ParticleSimulationSpace.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class ParticleSystem : public Component {
    RS_OBJECT(ParticleSystem, Component)
public:
    /// World gravity that `gravityModifier` scales, units per second squared.
    static constexpr float kGravity = 9.81f;

    // Main settings.
    float duration = 5.0f;
    bool looping = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    bool playOnAwake = true;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    /// Advance with the unscaled frame time (effects of a paused menu).
    bool useUnscaledTime = false;

    // Emission.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    /// Spread of a cone at its rim, degrees.
    float shapeAngle = 25.0f;

    // Colour over lifetime: the start colour times a blend from `start` to `end` over a life.
    bool colorOverLifetime = false;
    Color colorOverLifetimeStart = Color::White();
    Color colorOverLifetimeEnd = Color(1.0f, 1.0f, 1.0f, 0.0f);

    // Size over lifetime: the start size times a blend from `start` to `end` over a life.
    bool sizeOverLifetime = false;
    float sizeOverLifetimeStart = 1.0f;
    float sizeOverLifetimeEnd = 0.0f;

    void Play();
    /// Ends the emission; the live particles finish their lives (or vanish with `clear`).
    void Stop(bool clear = false);
    /// Removes every live particle.
    void Clear();
    /// Emits `count` particles at once, playing or not (up to maxParticles).
    void Emit(int count);
    /// Moves the effect on by `deltaTime` seconds: ages, moves and removes particles, then emits.
    void Simulate(float deltaTime);

    bool isPlaying() const { return playing_ && (emitting_ || particleCount() > 0); }
    bool isEmitting() const { return emitting_; }
    /// Seconds since Play, delay included.
    float time() const { return static_cast<float>(time_); }
    int particleCount() const { return static_cast<int>(particles_.size() + unseenLives_.size()); }
    /// The live particles, oldest first (none while they are unseen).
    const std::vector<Particle>& particles() const { return particles_; }
    /// Where a particle of this system is in the world.
    glm::vec3 WorldPosition(const Particle& particle) const;

    /// Nothing draws the particles of the systems on this thread from now on (a simulation with
    /// no window): they are not moved, coloured or sized. Set before the systems emit.
    static void SetUnseen(bool unseen) { unseen_ = unseen; }
    static bool unseen() { return unseen_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Not playing, not emitting, no particle: Simulate would change nothing.
    bool AtRest() const { return !playing_ && !emitting_ && particles_.empty() && unseenLives_.empty(); }
    bool EmitOne();
    void Age(float deltaTime);
    void RunEmission(float deltaTime);
    void ApplyLifetimeModules(Particle& particle) const;

    std::vector<Particle> particles_;
    std::vector<float> unseenLives_;  // remaining lives of the particles while they are unseen
    bool playing_ = false;
    bool emitting_ = false;
    double time_ = 0.0;
    double emissionCredit_ = 0.0;
    friend class ParticleSimulator;
    /// Its entry in the simulator's list, when the entry there still holds it.
    std::size_t simulatorSlot_ = static_cast<std::size_t>(-1);
    static inline thread_local bool unseen_ = false;
};

}  // namespace engine
