/*
 * Emits, ages and retires the particles of one effect. While enabled, the system is listed with
 * ParticleSimulator, which calls Simulate for it each frame unless it is at rest. Simulate ages
 * what is alive before it emits, so a new particle first moves on the following step. A one-shot
 * effect winds down in two stages: emitting_ drops when its cycle is over, playing_ when no
 * particles are left.
 */
#include "platform/scene/ParticleSystem.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/ParticleShapeSampler.h"
#include "platform/scene/ParticleSimulator.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

RS_DEFINE(ParticleSystem, "engine") {
    type.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart)
        .Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("sizeOverLifetimeStart", &ParticleSystem::sizeOverLifetimeStart)
        .Field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd);
}

namespace {

/// The shortest cycle the emission accepts, so a zero duration cannot spin.
constexpr double kMinCycle = 0.01;

Color Multiply(const Color& a, const Color& b) {
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    ParticleSimulator::Instance().Add(this);
}

void ParticleSystem::OnDisable() {
    // Shared rather than Instance, because leaving the list must not plug the simulator into an
    // Application.
    ParticleSimulator::Shared().Remove(this);
}

void ParticleSystem::Play() {
    if (isPlaying()) return;
    playing_ = true;
    emitting_ = true;
    // Starting the clock over runs the start delay and the bursts again. Particles left from an
    // earlier run are kept.
    time_ = 0.0;
    emissionCredit_ = 0.0;
}

// Without clear, living particles stay in their lists and Simulate goes on ageing them, whatever
// the two flags say.
void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
    unseenLives_.clear();
}

void ParticleSystem::Emit(int count) {
    // The first refusal means the particle cap is reached, so further tries would fail too. A
    // count of zero or less emits nothing.
    for (int i = 0; i < count; ++i)
        if (!EmitOne()) break;
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (simulationSpace == ParticleSimulationSpace::World) return particle.position;
    const Transform& t = GetTransform();
    // Only position and rotation are applied, not the transform's scale, matching how EmitOne
    // places world-space particles.
    return t.position() + t.rotation() * particle.position;
}

void ParticleSystem::Simulate(float deltaTime) {
    // Zero, negative, NaN and infinite steps are dropped whole, so an effect on scaled time stands
    // still while that time is stopped.
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) return;
    Age(deltaTime);
    if (emitting_) RunEmission(deltaTime);
    if (playing_ && !emitting_ && particleCount() == 0) playing_ = false;  // a one-shot effect is over
}

bool ParticleSystem::EmitOne() {
    if (particleCount() >= std::max(0, maxParticles)) return false;
    if (!(startLifetime > 0.0f)) return true;  // a particle that dies at birth is never seen
    // Sampled before the unseen_ branch, so both modes take the same draws from Random and later
    // random results do not depend on whether particles are drawn.
    const ParticleShapeSampler::Emission e = ParticleShapeSampler::Sample(shape, shapeRadius, shapeAngle);
    if (unseen_) {
        // An unseen particle is only its remaining lifetime, which is enough for Age to retire it
        // on the same step as a drawn one.
        unseenLives_.push_back(startLifetime);
        return true;
    }
    Particle p;
    if (simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = GetTransform();
        const glm::quat rotation = t.rotation();
        p.position = t.position() + rotation * e.position;
        p.velocity = rotation * e.direction * startSpeed;
    } else {
        p.position = e.position;
        p.velocity = e.direction * startSpeed;
    }
    p.startLifetime = startLifetime;
    p.remainingLifetime = startLifetime;
    p.startColor = startColor;
    p.startSize = startSize;
    // Gives the newborn its colour and size at age 0, since Age will not reach it until the next
    // step.
    ApplyLifetimeModules(p);
    particles_.push_back(p);
    return true;
}

void ParticleSystem::ApplyLifetimeModules(Particle& p) const {
    const float age = std::clamp(p.Age01(), 0.0f, 1.0f);
    p.color = colorOverLifetime
                  ? Multiply(p.startColor, Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, age))
                  : p.startColor;
    // The modules scale the start values and never overwrite them, so nothing compounds from step
    // to step. A start size of 2 easing from 1 to 0 is 2 * 0.75 = 1.5 at age 0.25.
    p.size = sizeOverLifetime
                 ? p.startSize * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * age)
                 : p.startSize;
}

void ParticleSystem::Age(float deltaTime) {
    if (!unseenLives_.empty()) {
        for (float& life : unseenLives_) life -= deltaTime;  // as a drawn particle's, to the bit
        unseenLives_.erase(
            std::remove_if(unseenLives_.begin(), unseenLives_.end(), [](float life) { return life <= 0.0f; }),
            unseenLives_.end());
    }
    if (particles_.empty()) return;
    glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    // Local particles are stored in the emitter's axes, so world-down gravity is turned into them;
    // otherwise a tilted emitter would make its particles fall sideways.
    if (simulationSpace == ParticleSimulationSpace::Local)
        gravity = glm::inverse(GetTransform().rotation()) * gravity;
    for (Particle& p : particles_) {
        p.remainingLifetime -= deltaTime;
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        ApplyLifetimeModules(p);
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0.0f; }),
                     particles_.end());
}

void ParticleSystem::RunEmission(float deltaTime) {
    // Measured from the end of the start delay, so it is negative while waiting. With a delay of
    // 1, a step from 0.9 to 1.1 gives before = -0.1 and end = 0.1, and only the 0.1 seconds after
    // the delay emit.
    const double before = time_ - startDelay;
    time_ += deltaTime;
    const double cycle = std::max(kMinCycle, static_cast<double>(duration));
    double end = time_ - startDelay;
    if (end <= 0.0) return;  // still in the start delay
    const double begin = std::max(0.0, before);
    if (!looping) end = std::min(end, cycle);

    if (end > begin) {
        // Fractions of a particle carry over between steps. At a rate of 10 and steps of 0.016
        // each adds 0.16; the seventh reaches 1.12, emits one particle and keeps 0.12.
        emissionCredit_ += std::max(0.0f, rateOverTime) * (end - begin);
        const double whole = std::floor(emissionCredit_);
        emissionCredit_ -= whole;
        Emit(static_cast<int>(whole));

        // Each burst fires once per cycle, in the cycle window [begin, end) it falls into.
        const long firstCycle = looping ? static_cast<long>(std::floor(begin / cycle)) : 0;
        // A step can straddle cycles: with a cycle of 1, a window from 0.95 to 1.05 checks cycles
        // 0 and 1, so a burst at time 0 fires at 1.0.
        const long lastCycle = looping ? static_cast<long>(std::floor(end / cycle)) : 0;
        for (const ParticleBurst& burst : bursts)
            for (int c = 0; c < std::max(1, burst.cycles); ++c) {
                const double at = burst.time + c * static_cast<double>(std::max(0.0f, burst.interval));
                // Repeats that would run past the cycle are skipped, not carried into the next:
                // with time 0.9, interval 0.2 and a cycle of 1, the second at 1.1 is dropped.
                if (at < 0.0 || at >= cycle) continue;
                for (long k = firstCycle; k <= lastCycle; ++k) {
                    const double when = k * cycle + at;
                    // The end is excluded because the next step begins exactly there; a burst on
                    // the boundary would otherwise fire twice.
                    if (when >= begin && when < end) Emit(burst.count);
                }
            }
    }
    // Tests the uncut clock, as end was capped at the cycle above. Coming last, it lets the final
    // step emit its share first.
    if (!looping && time_ - startDelay >= cycle) emitting_ = false;
}

}  // namespace engine
