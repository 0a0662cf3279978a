/*
 * Checks the emission, ageing, look and bookkeeping of particle systems. Most tests take a stopped
 * system from the fixture, set its public fields, start it with Play or Emit, and advance the
 * world in quarter-second frames to compare counts and particle values. The simulator that
 * advances the systems is shared, as are the random source, the time scale and the unseen switch,
 * so tests that depend on these seed or set them first. The last test looks at the simulator's own
 * list of systems.
 */
#include "platform/base/Random.h"
#include "platform/content/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ParticleShapeSampler.h"
#include "platform/scene/ParticleSimulator.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/time/Time.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    /// A system that does not play by itself, with round numbers.
    ParticleSystem* MakeSystem(const char* name = "Effect") {
        SceneObject* object = world.Create(name);
        ParticleSystem* system = object->AddComponent<ParticleSystem>();
        system->Stop(true);  // it played on awake; start each test from rest
        system->rateOverTime = 0.0f;
        system->startLifetime = 1.0f;
        system->startSpeed = 2.0f;
        // With no radius the particles start at the emitter's origin, so the distance from it is
        // simply speed times age.
        system->shapeRadius = 0.0f;
        return system;
    }
    /// Frames of 0.25 s (exact in binary).
    void Step(int frames = 1) { world.Step(frames, 0.25); }

    TestWorld world;
};

TEST_F(ParticleSystemTest, BurstParticlesAgeMoveAndDieAndTheOneShotThenStops) {
    ParticleSystem* burst = MakeSystem();
    burst->looping = false;
    burst->duration = 1.0f;
    // The fields are the time in the cycle, the count, the number of repeats and the interval
    // between them.
    burst->bursts = {ParticleBurst{0.0f, 5, 1, 0.01f}};
    burst->Play();
    EXPECT_TRUE(burst->isPlaying());

    Step();
    ASSERT_EQ(burst->particleCount(), 5);
    for (const Particle& p : burst->particles()) {
        // New particles are not aged in the frame that emits them, so they live through four more
        // frames: 0.75, 0.5, 0.25 and then gone.
        EXPECT_FLOAT_EQ(p.remainingLifetime, 1.0f);
        EXPECT_EQ(p.position, glm::vec3(0.0f)) << "a point emitter";
    }
    Step(2);
    for (const Particle& p : burst->particles()) {
        EXPECT_FLOAT_EQ(p.remainingLifetime, 0.5f);
        EXPECT_NEAR(glm::length(p.position), 2.0f * 0.5f, 1e-5f) << "speed × age";
    }
    Step();
    // Four frames make up the duration of 1 s, but the particles born in the first frame still
    // have 0.25 s left.
    EXPECT_FALSE(burst->isEmitting()) << "the one cycle is over";
    EXPECT_TRUE(burst->isPlaying()) << "while particles live it still plays";
    EXPECT_EQ(burst->particleCount(), 5);
    Step();
    EXPECT_EQ(burst->particleCount(), 0);
    EXPECT_FALSE(burst->isPlaying());
    Step(4);
    EXPECT_EQ(burst->particleCount(), 0) << "the burst does not come again";
}

TEST_F(ParticleSystemTest, RateEmitsEvenlyUpToTheParticleLimit) {
    ParticleSystem* stream = MakeSystem();
    stream->rateOverTime = 8.0f;
    stream->startLifetime = 10.0f;
    stream->Play();
    Step(4);
    // 8 per second is 2 a frame. The long lifetime keeps particles from dying during the test, so
    // the counts simply add up.
    EXPECT_EQ(stream->particleCount(), 8);
    stream->rateOverTime = 6.0f;  // 1.5 a frame: the halves carry over
    Step(4);
    EXPECT_EQ(stream->particleCount(), 14);
    stream->maxParticles = 16;
    Step(4);
    // Four frames would add 6 more to the 14, but there is room for 2.
    EXPECT_EQ(stream->particleCount(), 16);
}

TEST_F(ParticleSystemTest, BurstsRepeatInEveryCycleOfALoopingEffect) {
    ParticleSystem* fountain = MakeSystem();
    fountain->duration = 1.0f;
    // Longer than the two seconds tested, so the counts are running totals of the bursts.
    fountain->startLifetime = 10.0f;
    fountain->bursts = {ParticleBurst{0.5f, 3, 2, 0.25f}};
    fountain->Play();
    std::vector<int> counts;
    for (int i = 0; i < 8; ++i) {
        Step();
        counts.push_back(fountain->particleCount());
    }
    // Bursts at 0.5 and 0.75 of each one-second cycle; a frame covers [t, t + 0.25).
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 3, 6, 6, 6, 9, 12}));
}

TEST_F(ParticleSystemTest, StopEndsTheEmissionAndLetsTheLiveParticlesFinish) {
    ParticleSystem* smoke = MakeSystem();
    smoke->rateOverTime = 8.0f;
    smoke->Play();
    Step(3);
    const int alive = smoke->particleCount();
    ASSERT_GT(alive, 0);
    smoke->Stop();
    // An explicit stop ends the playing state at once, although particles are still alive. A
    // one-shot that runs out keeps playing until its last particle is gone.
    EXPECT_FALSE(smoke->isPlaying());
    EXPECT_FALSE(smoke->isEmitting());
    int last = alive;
    for (int i = 0; i < 4; ++i) {
        Step();
        EXPECT_LE(smoke->particleCount(), last) << "nothing new is emitted";
        last = smoke->particleCount();
    }
    // The youngest particles were born in the third frame with a full second left, so four frames
    // are just enough.
    EXPECT_EQ(last, 0) << "all particles finished their one-second lives";

    smoke->Play();
    Step();
    EXPECT_EQ(smoke->particleCount(), 2) << "playing again starts a new emission";
}

TEST_F(ParticleSystemTest, ClearEmptiesAndPlayRestartsAFinishedEffectOnly) {
    ParticleSystem* muzzle = MakeSystem();
    muzzle->looping = false;
    muzzle->duration = 0.25f;
    muzzle->startLifetime = 2.0f;
    muzzle->bursts = {ParticleBurst{0.0f, 4, 1, 0.01f}};
    muzzle->Play();
    Step();
    EXPECT_EQ(muzzle->particleCount(), 4);
    muzzle->Play();  // still playing: no effect
    // The duration of one frame is already over, yet the living particles keep the effect playing,
    // which is why the second Play does not bring another burst.
    Step();
    EXPECT_EQ(muzzle->particleCount(), 4);

    // The turret's "clear and restart" on every shot.
    muzzle->Clear();
    EXPECT_EQ(muzzle->particleCount(), 0);
    EXPECT_FALSE(muzzle->isPlaying()) << "emission over and nothing alive: finished";
    muzzle->Play();
    Step();
    EXPECT_EQ(muzzle->particleCount(), 4);
    muzzle->Emit(3);
    EXPECT_EQ(muzzle->particleCount(), 7) << "Emit adds at once";
    // The argument also removes the living particles, which a plain Stop leaves to finish.
    muzzle->Stop(true);
    EXPECT_EQ(muzzle->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverTheLifetime) {
    ParticleSystem* spark = MakeSystem();
    spark->startColor = Color(1.0f, 0.5f, 0.0f, 1.0f);
    spark->startSize = 2.0f;
    spark->colorOverLifetime = true;
    spark->colorOverLifetimeStart = Color::White();
    spark->colorOverLifetimeEnd = Color(0.0f, 1.0f, 1.0f, 0.0f);
    spark->sizeOverLifetime = true;
    spark->sizeOverLifetimeStart = 1.0f;
    spark->sizeOverLifetimeEnd = 0.0f;
    spark->Emit(1);
    ASSERT_EQ(spark->particleCount(), 1);
    // At age 0 the blend is still at white and the size factor at 1, so the particle shows the
    // plain start values.
    EXPECT_EQ(spark->particles()[0].color, Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(spark->particles()[0].size, 2.0f);
    Step(2);
    const Particle& p = spark->particles()[0];
    EXPECT_FLOAT_EQ(p.Age01(), 0.5f);
    // Halfway from white to (0, 1, 1, 0) is (0.5, 1, 1, 0.5); multiplied by the start colour (1,
    // 0.5, 0, 1) this gives (0.5, 0.5, 0, 0.5). The size is likewise 2 * 0.5 = 1.
    EXPECT_EQ(p.color, Color(0.5f, 0.5f, 0.0f, 0.5f)) << "start colour × halfway blend";
    EXPECT_FLOAT_EQ(p.size, 1.0f);
}

TEST_F(ParticleSystemTest, GravityPullsAndTheSimulationSpaceDecidesWhoFollowsTheEmitter) {
    ParticleSystem* local = MakeSystem("Local");
    // The trailing underscore keeps this variable from hiding the fixture's world member.
    ParticleSystem* world_ = MakeSystem("World");
    world_->simulationSpace = ParticleSimulationSpace::World;
    for (ParticleSystem* s : {local, world_}) {
        // Without a start speed, gravity is the one thing that moves the particles.
        s->startSpeed = 0.0f;
        s->gravityModifier = 1.0f;
        s->GetTransform().SetPosition({5, 0, 0});
        s->Emit(1);
    }
    Step(4);
    EXPECT_NEAR(local->particles()[0].velocity.y, -ParticleSystem::kGravity, 1e-4f);
    EXPECT_LT(world_->particles()[0].position.y, -4.0f);
    for (ParticleSystem* s : {local, world_}) s->GetTransform().SetPosition({5, 10, 0});
    EXPECT_NEAR(local->WorldPosition(local->particles()[0]).y - 10.0f, world_->particles()[0].position.y,
                1e-4f)
        << "a local particle moved with its emitter";
    EXPECT_NEAR(world_->WorldPosition(world_->particles()[0]).x, 5.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, ShapesEmitWhereTheySayAndRepeatForASeed) {
    // The samples are random, so many are drawn and checked against the bounds of each shape
    // instead of exact values.
    for (int i = 0; i < 200; ++i) {
        const auto sphere = ParticleShapeSampler::Sample(ParticleShape::Sphere, 2.0f, 0.0f);
        EXPECT_LE(glm::length(sphere.position), 2.0f + 1e-5f);
        EXPECT_NEAR(glm::length(sphere.direction), 1.0f, 1e-5f);
        const auto cone = ParticleShapeSampler::Sample(ParticleShape::Cone, 1.0f, 30.0f);
        EXPECT_FLOAT_EQ(cone.position.z, 0.0f);
        // Rounding can make z slightly larger than 1, for which acos returns NaN, so it is capped
        // first.
        EXPECT_LE(glm::degrees(std::acos(std::min(1.0f, cone.direction.z))), 30.0f + 1e-3f);
        const auto circle = ParticleShapeSampler::Sample(ParticleShape::Circle, 1.0f, 0.0f);
        EXPECT_FLOAT_EQ(circle.direction.z, 0.0f);
        EXPECT_LE(glm::length(circle.position), 1.0f + 1e-5f);
    }
    auto run = [&](std::uint64_t seed) {
        // Seeded right before the system is made and emits, so the draws of an earlier run have no
        // influence on this one.
        Random::Seed(seed);
        ParticleSystem* s = MakeSystem();
        s->shape = ParticleShape::Sphere;
        s->shapeRadius = 1.0f;
        s->Emit(10);
        // After a step the positions also contain the distance travelled, so the comparison covers
        // the directions as well as the starting points.
        Step();
        std::vector<glm::vec3> positions;
        for (const Particle& p : s->particles()) positions.push_back(p.position);
        return positions;
    };
    EXPECT_EQ(run(11), run(11));
    EXPECT_NE(run(11), run(12));
}

TEST_F(ParticleSystemTest, UnseenParticlesKeepTheirCountTheirEndAndTheRandomSourceAsDrawnOnes) {
    // The same effects from the same seed, drawn and then unseen: every shape, a stream up to
    // its limit, bursts of a one-shot, an emission by hand and a clear, lives that are not exact
    // in binary. Each frame's counts and the random draw after them must agree.
    struct Frames {
        std::vector<int> counts;
        std::vector<bool> playing;
        // Tells whether particles() ever held anything. It is expected to differ between the two
        // runs, so it is kept apart from the lists that must match.
        bool anyKept = false;
    };
    auto play = [&](bool unseen) {
        // The switch is static and applies to all systems, so the end of this function turns it
        // off again for the tests that follow.
        ParticleSystem::SetUnseen(unseen);
        Random::Seed(5);
        std::vector<ParticleSystem*> systems;
        for (ParticleShape shape : {ParticleShape::Sphere, ParticleShape::Cone, ParticleShape::Circle}) {
            ParticleSystem* s = MakeSystem();
            s->shape = shape;
            s->shapeRadius = 1.0f;
            s->startLifetime = 0.6f;
            s->rateOverTime = 10.0f;
            // The stream adds 2.5 particles a frame, so the limit is reached quickly and cuts into
            // the bursts too.
            s->maxParticles = 5;
            s->bursts = {ParticleBurst{0.5f, 4, 2, 0.25f}};
            s->looping = false;
            s->duration = 1.0f;
            s->Play();
            systems.push_back(s);
        }
        Frames frames;
        for (int frame = 0; frame < 12; ++frame) {
            // By now the one-second emission is over, so these particles come from the call alone.
            // The third system gets neither call and runs its course undisturbed.
            if (frame == 6) systems[0]->Emit(3);
            if (frame == 7) systems[1]->Clear();
            Step();
            for (ParticleSystem* s : systems) {
                frames.counts.push_back(s->particleCount());
                frames.playing.push_back(s->isPlaying());
                frames.anyKept = frames.anyKept || !s->particles().empty();
            }
            // If one run had drawn more or fewer random numbers, this draw would come from another
            // place in the sequence and differ. Scaling it to an integer lets it share the list
            // with the counts.
            frames.counts.push_back(static_cast<int>(Random::Value() * 1000.0f));
        }
        // The second run must not find these systems in the simulator, where they could take part
        // in its frames.
        for (ParticleSystem* s : systems) Object::DestroyImmediate(&s->GetSceneObject());
        ParticleSystem::SetUnseen(false);
        return frames;
    };
    const Frames drawn = play(false);
    const Frames unseen = play(true);
    EXPECT_EQ(unseen.counts, drawn.counts);
    EXPECT_EQ(unseen.playing, drawn.playing);
    EXPECT_TRUE(drawn.anyKept);
    EXPECT_FALSE(unseen.anyKept) << "nothing kept for a renderer";
    // Twelve frames are 3 s, well beyond the 1 s of emission and the 0.6 s lifetimes.
    EXPECT_FALSE(drawn.playing.back()) << "the one-shots are over in both";
}

TEST_F(ParticleSystemTest, TheSimulatorFollowsTimeScaleActivationAndPlayOnAwake) {
    ParticleSystem* game = MakeSystem("Game");
    ParticleSystem* menu = MakeSystem("Menu");
    menu->useUnscaledTime = true;
    game->Emit(1);
    menu->Emit(1);
    Time::SetTimeScale(0.0f);
    Step();
    EXPECT_FLOAT_EQ(game->particles()[0].remainingLifetime, 1.0f) << "paused with the game";
    EXPECT_FLOAT_EQ(menu->particles()[0].remainingLifetime, 0.75f);
    // The time scale is global, so it is restored before the next part, which relies on game time
    // running.
    Time::SetTimeScale(1.0f);

    game->GetSceneObject().SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(game->particles()[0].remainingLifetime, 1.0f) << "an inactive effect stands still";
    game->GetSceneObject().SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(game->particles()[0].remainingLifetime, 0.75f);

    SceneObject* quiet = world.Create("Quiet");
    // On an active object the component would awake inside AddComponent, before playOnAwake could
    // be cleared. Here that happens at SetActive(true).
    quiet->SetActive(false);
    auto* idle = quiet->AddComponent<ParticleSystem>();
    idle->playOnAwake = false;
    quiet->SetActive(true);
    EXPECT_FALSE(idle->isPlaying());
    EXPECT_TRUE(MakeSystem() != nullptr);
    SceneObject* eager = world.Create("Eager");
    EXPECT_TRUE(eager->AddComponent<ParticleSystem>()->isPlaying()) << "plays on awake by default";

    Object::DestroyImmediate(&menu->GetSceneObject());
    Step();  // a destroyed effect drops out without harm
    // Left are game, idle, the unnamed system made in passing and the eager one. The menu system
    // was destroyed.
    EXPECT_EQ(ParticleSimulator::Shared().SystemCount(), 4u);
}

TEST_F(ParticleSystemTest, CopiesKeepTheirSettings) {
    ParticleSystem* original = MakeSystem();
    original->shape = ParticleShape::Circle;
    original->simulationSpace = ParticleSimulationSpace::World;
    original->bursts = {ParticleBurst{0.2f, 7, 3, 0.1f}};
    original->colorOverLifetimeEnd = Color(0, 0, 1, 0);
    // A copy awakes on its own, so this setting must already be in place on it by then, or it
    // would start to play.
    original->playOnAwake = false;
    const ParticleSystem* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->shape, ParticleShape::Circle);
    EXPECT_EQ(copy->simulationSpace, ParticleSimulationSpace::World);
    ASSERT_EQ(copy->bursts.size(), 1u);
    EXPECT_EQ(copy->bursts[0].count, 7);
    EXPECT_EQ(copy->bursts[0].cycles, 3);
    EXPECT_EQ(copy->colorOverLifetimeEnd, Color(0, 0, 1, 0));
    EXPECT_FALSE(copy->isPlaying()) << "the copy woke with playOnAwake off";
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

/// The names of the systems the simulator advances, in its order.
std::vector<std::string> Advanced() {
    std::vector<std::string> names;
    // An entry can be empty, either a gap left by a switched-off system or a destroyed one. Those
    // are skipped, so the names alone do not show whether the list has been tidied.
    for (const auto& ref : ParticleSimulator::Shared().Systems())
        if (const ParticleSystem* system = ref.Get()) names.push_back(system->GetSceneObject().Name());
    return names;
}

TEST_F(ParticleSystemTest, SwitchedSystemsKeepTheirPlaceInTheSimulatorAcrossItsTidying) {
    ParticleSystem* a = MakeSystem("A");
    ParticleSystem* b = MakeSystem("B");
    ParticleSystem* c = MakeSystem("C");
    using Names = std::vector<std::string>;
    EXPECT_EQ(Advanced(), (Names{"A", "B", "C"}));
    a->GetSceneObject().SetActive(false);
    // The names close up at once, but B and C move to new places in the list only in the next
    // step.
    EXPECT_EQ(Advanced(), (Names{"B", "C"}));
    Step();  // the gap closes: B and C move up
    c->GetSceneObject().SetActive(false);
    EXPECT_EQ(Advanced(), (Names{"B"})) << "C is found where it moved to";
    a->GetSceneObject().SetActive(true);
    ParticleSimulator::Shared().Add(a);  // a second add is no second entry
    EXPECT_EQ(Advanced(), (Names{"B", "A"}));
    c->GetSceneObject().SetActive(true);
    b->GetSceneObject().SetActive(false);
    b->GetSceneObject().SetActive(true);
    // Switching a system on again puts it at the back: C goes behind A, and B, although it was
    // first, goes behind C.
    EXPECT_EQ(Advanced(), (Names{"A", "C", "B"}));
    Step();
    // The step removes the gaps that the switching left and must neither reorder nor drop the live
    // entries.
    EXPECT_EQ(Advanced(), (Names{"A", "C", "B"}));
    EXPECT_EQ(ParticleSimulator::Shared().SystemCount(), 3u);
}

}  // namespace
}  // namespace engine::testing
