#pragma once
// The Bullet bridge: one btDiscreteDynamicsWorld per application run. The application creates
// the world before it starts (the world installs itself as the one components and the Physics
// facade reach), adds it with Application::AddSystem, and destroys it after the run.
//
// Each fixed step, after every FixedUpdate:
//   1. push: pending colliders join their actors; kinematic bodies and static colliders whose
//      transform moved (Transform::changeStamp) are placed, dynamic bodies moved by code are
//      teleported, colliders moved within their body update the compound;
//   2. one Bullet step of the fixed delta;
//   3. write back: dynamic bodies' poses go to their transforms (parents first);
//   4. contacts: touching collider pairs are compared with the previous step and
//      OnCollisionEnter/Stay/Exit and OnTriggerEnter/Stay/Exit go to the behaviours on both
//      sides (the collider's object, and its body's object when that is another one).
//
// Components register themselves from OnEnable and leave from OnDisable, so inactive or
// disabled objects are out of the world. Casts push moved transforms first.
//
// The sources go by job: PhysicsWorld.cpp (lifetime, settings, the step),
// PhysicsWorldRegistration.cpp, PhysicsWorldBodySettings.cpp, PhysicsWorldSync.cpp (push and
// write back) and PhysicsWorldQueries.cpp.

#include "platform/core/EngineSystem.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace engine {

class Application;
class BroadphaseFilter;
class Collider;
class CollisionMessenger;
class ContactTracker;
class PhysicsActor;
class PhysicsDynamicsWorld;
class Rigidbody;
class SceneObject;
class Transform;

class PhysicsWorld final : public EngineSystem {
public:
    /// The installed world, in use from this call on; nullptr when no application runs or it is
    /// shutting down, and nullptr with one logged error when the application installed none.
    static PhysicsWorld* Current();
    /// The installed world once Current() put it in use, without doing so: code that only
    /// tidies up (a collider leaving) does not start the simulation.
    static PhysicsWorld* Existing();

    /// Installs this world (one at a time); add it to the application with AddSystem.
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float fixedDeltaTime) override;
    /// Application quit: the world leaves the application, lets go of whatever is still in the
    /// simulation and stays out of use for the rest of the run.
    void Quit() override;

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const { return layers_.Ignores(layerA, layerB); }
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    /// Pushes moved transforms and pending colliders to the simulation now.
    void SyncTransforms();
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      std::int32_t layerMask, QueryTriggerInteraction triggers);
    /// Every collider along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       std::int32_t layerMask, QueryTriggerInteraction triggers);
    /// Every collider a swept capsule meets, nearest first (see Physics::CapsuleCastAll).
    std::vector<RaycastHit> CapsuleCastAll(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                           const glm::vec3& direction, float maxDistance,
                                           std::int32_t layerMask, QueryTriggerInteraction triggers,
                                           const Collider* ignore);

    // Components report here (from OnEnable/OnDisable and their setters).
    void RegisterBody(Rigidbody& body);
    void UnregisterBody(Rigidbody& body);
    void RegisterCollider(Collider& collider);
    void UnregisterCollider(Collider& collider);
    /// Size, centre or trigger flag changed: the collider rejoins at the next push.
    void ColliderChanged(Collider& collider);
    /// Mass, kinematic flag, detection mode... changed.
    void BodySettingsChanged(Rigidbody& body);
    /// Takes an actor's object out of the simulation (the actor is going away).
    void RemoveActorObject(PhysicsActor& actor);

    /// Collision objects in the simulation (a body with many colliders counts once).
    int CollisionObjectCount() const;
    int BodyCount() const { return static_cast<int>(bodies_.size()); }

    /// Wall-clock cost of the parts of the last fixed step.
    struct StepTimings {
        double pushSeconds = 0;       // flush and push of moved transforms
        double simulateSeconds = 0;   // the Bullet step alone
        double writeBackSeconds = 0;  // dynamic poses to transforms
        double contactSeconds = 0;    // contact pairs, events and their dispatch
    };
    const StepTimings& lastStepTimings() const { return timings_; }
    /// The same parts summed over every fixed step since the world was made.
    const StepTimings& totalStepTimings() const { return totals_; }
    btDiscreteDynamicsWorld& bulletWorld();

private:
    friend class Rigidbody;

    void ReleaseMembers();
    void Flush();
    void PushTransforms();
    void WriteBack();
    void AttachPending(Collider& collider);
    Rigidbody* NearestBody(const SceneObject& object) const;
    bool StillAttachedCorrectly(const Collider& collider) const;
    void DetachFromActor(Collider& collider);
    void MarkPending(Collider& collider);
    void RefreshColliderLayer(Collider& collider);
    void EnsureShape(Collider& collider);
    void RebuildActor(PhysicsActor& actor);
    void InsertActor(PhysicsActor& actor);
    void ReinsertActor(PhysicsActor& actor);
    void ApplyBodySettings(Rigidbody& body);
    void UpdateMassAndSweep(Rigidbody& body);
    void PushStatic(PhysicsActor& actor, bool force);
    void PushBody(Rigidbody& body, bool pollLayers);
    /// Whether the body stays out of Bullet: kinematic, without colliders and without a move
    /// target, it can touch nothing, and nothing it could tell differs (its velocity is zero).
    /// Its transform is read again when it goes in.
    static bool KeptOut(const Rigidbody& body);
    bool SyncMembers(PhysicsActor& actor, const Transform& frame, const glm::vec3& frameScale,
                     bool frameScaleChanged);
    void PollLayers(PhysicsActor& actor);
    std::vector<RaycastHit> Cast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                 std::int32_t layerMask, QueryTriggerInteraction triggers, bool keepAll);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<BroadphaseFilter> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<PhysicsDynamicsWorld> world_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<CollisionMessenger> messenger_;

    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    LayerCollisionMatrix layers_;
    // SceneObject::LayerChanges() when the push last read every body's members' layers.
    std::uint64_t polledLayerChanges_ = ~std::uint64_t{0};
    bool queriesHitTriggers_ = true;

    std::vector<Rigidbody*> bodies_;  // registered bodies, in registration order
    std::unordered_map<const SceneObject*, Rigidbody*> bodyByObject_;
    std::vector<PhysicsActor*> statics_;  // static collider actors
    std::vector<Collider*> pending_;      // colliders waiting to join an actor
    std::vector<Collider*> reattach_;     // scratch list of the push
    bool dirty_ = false;                  // something waits for Flush
    StepTimings timings_;
    StepTimings totals_;
    bool inUse_ = false;     // from the first Current() to Quit
    bool finished_ = false;  // quit: never in use again

    static inline thread_local PhysicsWorld* installed_ = nullptr;
};

}  // namespace engine
