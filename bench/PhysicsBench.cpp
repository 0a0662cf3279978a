// The brick shooter's physics load: 5 rings of 40 kinematic bricks turning around the centre
// (one compound body per ring), 500 continuous-detection balls launched from the centre,
// ball-ball pairs masked. Measures one fixed step (0.02 s) in the steady state:
//   - BM_BrickShooterStep: our PhysicsWorld, with its parts (push of moved transforms, the
//     Bullet step, write-back of dynamic poses, contact pairs and their callbacks) as counters;
//   - BM_BrickShooterStepRawBullet: the same scene in a bare btDiscreteDynamicsWorld, for the
//     cost of Bullet alone;
//   - BM_BrickShooterPooledStep: normal balls instead of everlasting ones: a ball that strikes a
//     brick returns to the pool (deactivates, leaving the world) and is fired again from the
//     centre at the next step, so bodies leave and join the world all the time.
// Arguments: 1 = continuous detection, 0 = discrete.
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/loop/FrameLoop.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kRings = 5;
constexpr int kBricksPerRing = 40;
constexpr int kBalls = 500;
constexpr float kStep = 0.02f;
constexpr float kBallRadius = 0.1f;
constexpr float kBallSpeed = 10.0f;
constexpr int kBallLayer = 8;
constexpr int kBrickLayer = 10;
constexpr int kWarmUpSteps = 100;  // balls spread out and bounce between the rings

float RingRadius(int ring) {
    return 3.0f + 1.5f * static_cast<float>(ring);
}
/// Degrees a ring turns per step; neighbouring rings turn the other way.
float RingTurn(int ring) {
    return (ring % 2 ? -1.0f : 1.0f) * (0.5f + 0.25f * static_cast<float>(ring));
}
glm::vec3 BrickSize(int ring) {
    const float arc = 2.0f * 3.14159265f * RingRadius(ring) / kBricksPerRing;
    return {0.85f * arc, 1.0f, 0.4f};  // gaps between bricks, so balls reach the outer rings
}
/// Launch direction of ball i: spread evenly by the golden angle.
glm::vec3 LaunchDirection(int i) {
    const float a = 2.39996323f * static_cast<float>(i);
    return {std::sin(a), 0.0f, std::cos(a)};
}

// Counts its strikes on bricks, as the game's balls do; a pooled one then goes back to the pool.
class BenchBall : public engine::Behaviour {
public:
    int hits = 0;
    bool pooled = false;
    void OnCollisionEnter(const engine::Collision& c) override {
        if (c.layer() != kBrickLayer) return;
        ++hits;
        if (pooled) GetSceneObject().SetActive(false);
    }
};

class EngineScene {
public:
    /// `ccdBalls` of the balls get continuous collision detection (all when negative and `continuous`).
    explicit EngineScene(bool continuous, bool pooled = false, int balls = kBalls, int ccdBalls = -1)
        : app_(std::make_unique<engine::Application>()), pooled_(pooled) {
        engine::Log::SetConsoleEnabled(false);
        app_->AddSystem(&physics_);
        engine::Physics::IgnoreLayerCollision(kBallLayer, kBallLayer);
        for (int r = 0; r < kRings; ++r) {
            engine::SceneObject* ring = engine::SceneObject::Create("Ring" + std::to_string(r));
            ring->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
            for (int b = 0; b < kBricksPerRing; ++b) {
                const float degrees = 360.0f * static_cast<float>(b) / kBricksPerRing;
                const float rad = glm::radians(degrees);
                engine::SceneObject* brick = engine::SceneObject::Create("Brick", &ring->GetTransform());
                brick->SetLayer(kBrickLayer);
                brick->GetTransform().SetLocalPosition(RingRadius(r) *
                                                       glm::vec3(std::sin(rad), 0, std::cos(rad)));
                brick->GetTransform().SetLocalEulerAngles({0, degrees, 0});
                brick->AddComponent<engine::BoxCollider>()->SetSize(BrickSize(r));
            }
            rings_.push_back(&ring->GetTransform());
        }
        engine::PhysicMaterial bouncy;
        bouncy.friction = 0;
        bouncy.bounciness = 1;
        bouncy.frictionCombine = engine::PhysicMaterialCombine::Minimum;
        bouncy.bounceCombine = engine::PhysicMaterialCombine::Maximum;
        for (int i = 0; i < balls; ++i) {
            engine::SceneObject* ball = engine::SceneObject::Create("Ball");
            ball->SetLayer(kBallLayer);
            auto* sphere = ball->AddComponent<engine::SphereCollider>();
            sphere->SetRadius(kBallRadius);
            sphere->SetMaterial(bouncy);
            auto* body = ball->AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                                 engine::RigidbodyConstraints::FreezeRotation);
            const bool swept = ccdBalls < 0 ? continuous : i < ccdBalls;
            body->SetCollisionDetectionMode(swept ? engine::CollisionDetectionMode::Continuous
                                                  : engine::CollisionDetectionMode::Discrete);
            body->SetVelocity(kBallSpeed * LaunchDirection(i));
            ball->AddComponent<BenchBall>()->pooled = pooled;
            balls_.push_back(body);
        }
        world_ = engine::PhysicsWorld::Current();
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }

    /// What a frame does to the physics: the rings turn by their transforms, then one fixed step.
    void Step() {
        for (int r = 0; r < kRings; ++r)
            rings_[static_cast<std::size_t>(r)]->Rotate(glm::vec3(0, 1, 0), RingTurn(r));
        if (pooled_) Refire();
        world_->FixedStep(kStep);
    }
    /// The measured step, kept out of line so that instruction counters can pick it out
    /// (valgrind --tool=callgrind --toggle-collect='*TimedStep*').
    [[gnu::noinline]] void TimedStep() { Step(); }
    /// Fires every ball that is back in the pool, as the turret does.
    void Refire() {
        for (std::size_t i = 0; i < balls_.size(); ++i) {
            engine::SceneObject& ball = balls_[i]->GetSceneObject();
            if (ball.activeSelf()) continue;
            ball.GetTransform().SetPosition(glm::vec3(0.0f));
            ball.SetActive(true);
            balls_[i]->SetVelocity(kBallSpeed * LaunchDirection(static_cast<int>(i + fired_)));
            ++fired_;
        }
    }
    std::uint64_t fired() const { return fired_; }
    engine::PhysicsWorld& world() { return *world_; }
    /// Balls still within the outer ring (the others flew out through gaps).
    int BallsInside() const {
        int inside = 0;
        for (const engine::Rigidbody* b : balls_)
            inside += glm::length(b->position()) < RingRadius(kRings - 1);
        return inside;
    }

private:
    engine::PhysicsWorld physics_;  // made before the application and destroyed after it
    std::unique_ptr<engine::Application> app_;
    engine::PhysicsWorld* world_ = nullptr;
    std::vector<engine::Transform*> rings_;
    std::vector<engine::Rigidbody*> balls_;
    bool pooled_ = false;
    std::uint64_t fired_ = 0;
};

/// Runs the measured steps and reports where the time of a step went.
void RunTimedSteps(benchmark::State& state, EngineScene& scene) {
    double push = 0, simulate = 0, writeBack = 0, contacts = 0;
    for (auto _ : state) {
        scene.TimedStep();
        const auto& t = scene.world().lastStepTimings();
        push += t.pushSeconds;
        simulate += t.simulateSeconds;
        writeBack += t.writeBackSeconds;
        contacts += t.contactSeconds;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["push_us"] = 1e6 * push / n;
    state.counters["bullet_us"] = 1e6 * simulate / n;
    state.counters["writeback_us"] = 1e6 * writeBack / n;
    state.counters["contacts_us"] = 1e6 * contacts / n;
    state.counters["overhead_us"] = 1e6 * (push + writeBack + contacts) / n;
}

void BM_BrickShooterStep(benchmark::State& state) {
    EngineScene scene(state.range(0) != 0);
    RunTimedSteps(state, scene);
    state.counters["objects"] = scene.world().CollisionObjectCount();
    state.counters["pairs"] = scene.world().bulletWorld().getPairCache()->getNumOverlappingPairs();
    state.counters["inside"] = scene.BallsInside();
}
BENCHMARK(BM_BrickShooterStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The game's worst case: continuous detection only on the 20 everlasting balls, the rest discrete,
// at several ball counts (5 balls: the cost of turning the rings alone).
void BM_BrickShooterStepTwentySwept(benchmark::State& state) {
    EngineScene scene(false, false, static_cast<int>(state.range(0)), 20);
    for (auto _ : state) scene.TimedStep();
    const auto& t = scene.world().lastStepTimings();
    state.counters["overhead_us"] = 1e6 * (t.pushSeconds + t.writeBackSeconds + t.contactSeconds);
}
BENCHMARK(BM_BrickShooterStepTwentySwept)
    ->Arg(5)
    ->Arg(50)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

void BM_BrickShooterPooledStep(benchmark::State& state) {
    EngineScene scene(state.range(0) != 0, /*pooled*/ true);
    const std::uint64_t firedBefore = scene.fired();
    RunTimedSteps(state, scene);
    state.counters["refired_per_step"] =
        static_cast<double>(scene.fired() - firedBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BrickShooterPooledStep)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same scene in bare Bullet: stock compound and CCD code, no transforms, no callbacks.
class RawBulletScene {
public:
    explicit RawBulletScene(bool continuous)
        : dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          ball_(kBallRadius) {
        world_.setGravity(btVector3(0, 0, 0));
        world_.setApplySpeculativeContactRestitution(true);
        world_.setForceUpdateAllAabbs(false);
        const int ballGroup = 1 << kBallLayer, brickGroup = 1 << kBrickLayer;
        for (int r = 0; r < kRings; ++r) {
            auto compound = std::make_unique<btCompoundShape>(true, kBricksPerRing);
            const glm::vec3 half = 0.5f * BrickSize(r);
            bricks_.push_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
            for (int b = 0; b < kBricksPerRing; ++b) {
                const float rad = glm::radians(360.0f * static_cast<float>(b) / kBricksPerRing);
                btTransform pose(btQuaternion(btVector3(0, 1, 0), rad),
                                 RingRadius(r) * btVector3(std::sin(rad), 0, std::cos(rad)));
                compound->addChildShape(pose, bricks_.back().get());
            }
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, compound.get());
            auto ring = std::make_unique<btRigidBody>(info);
            ring->setCollisionFlags(ring->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            ring->setActivationState(DISABLE_DEACTIVATION);
            ring->setRestitution(1);
            ring->setFriction(0);
            world_.addRigidBody(ring.get(), brickGroup, ballGroup);
            compounds_.push_back(std::move(compound));
            rings_.push_back(std::move(ring));
        }
        btVector3 inertia;
        ball_.calculateLocalInertia(1, inertia);
        for (int i = 0; i < kBalls; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &ball_, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            const glm::vec3 d = LaunchDirection(i);
            body->setLinearVelocity(kBallSpeed * btVector3(d.x, d.y, d.z));
            body->setLinearFactor(btVector3(1, 0, 1));
            body->setAngularFactor(btVector3(0, 0, 0));
            body->setRestitution(1);
            body->setFriction(0);
            body->setSleepingThresholds(0.1f, 0.1f);
            if (continuous) {
                body->setCcdMotionThreshold(0.5f * kBallRadius);
                body->setCcdSweptSphereRadius(kBallRadius);
            }
            world_.addRigidBody(body.get(), ballGroup, brickGroup);  // ball-ball pairs masked
            balls_.push_back(std::move(body));
        }
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }

    [[gnu::noinline]] void TimedStep() { Step(); }
    void Step() {
        for (int r = 0; r < kRings; ++r) {
            btRigidBody& ring = *rings_[static_cast<std::size_t>(r)];
            btTransform pose = ring.getWorldTransform();
            pose.setRotation(btQuaternion(btVector3(0, 1, 0), glm::radians(RingTurn(r))) *
                             pose.getRotation());
            ring.setWorldTransform(pose);
            ring.setInterpolationWorldTransform(pose);
        }
        world_.stepSimulation(kStep, 0, kStep);
    }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btSphereShape ball_;
    std::vector<std::unique_ptr<btBoxShape>> bricks_;
    std::vector<std::unique_ptr<btCompoundShape>> compounds_;
    std::vector<std::unique_ptr<btRigidBody>> rings_;
    std::vector<std::unique_ptr<btRigidBody>> balls_;

public:
    int Pairs() { return world_.getPairCache()->getNumOverlappingPairs(); }
    int BallsInside() const {
        int inside = 0;
        for (const auto& b : balls_)
            inside += b->getWorldTransform().getOrigin().length() < RingRadius(kRings - 1);
        return inside;
    }
    ~RawBulletScene() {
        for (auto& b : balls_) world_.removeRigidBody(b.get());
        for (auto& r : rings_) world_.removeRigidBody(r.get());
    }
};

void BM_BrickShooterStepRawBullet(benchmark::State& state) {
    RawBulletScene scene(state.range(0) != 0);
    for (auto _ : state) scene.TimedStep();
    state.counters["pairs"] = scene.Pairs();
    state.counters["inside"] = scene.BallsInside();
}
BENCHMARK(BM_BrickShooterStepRawBullet)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
