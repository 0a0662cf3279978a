#pragma once
// Bullet's discrete dynamics world with our continuous collision detection.
//
// Bullet's own version sweeps only bodies with a convex shape, knows nothing of the colliders
// inside a compound (their layers, which child was struck) and, even with speculative
// restitution on, gives a bounce that loses speed depending on where in the step the contact
// falls. Ours sweeps any body (with its swept sphere), skips compound children whose layers do
// not collide, records the struck child in the predictive contact, and after integration turns
// a predictive contact the solver used into a bounce of the combined bounciness times the
// approach speed. The second sweep Bullet makes before integrating is skipped for a body whose
// first sweep met nothing and whose velocity the solver left alone: it would find the same.
// Bullet's bounds pass skips the kinematic objects whose bounds the transform push has just set:
// Bullet moves a kinematic object only through us, so it would set the same bounds again, and a
// second setting of the same bounds changes nothing in the broadphase but the place of the
// object in its list of this step's moves (a list Bullet reads for objects that stopped moving).

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace engine {

class PhysicsActor;

class PhysicsDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    /// A predictive contact made this step.
    struct PredictiveContact {
        btPersistentManifold* manifold;
        btRigidBody* mover;
        const btCollisionObject* other;
        btVector3 normal;        // from the other towards the mover
        btScalar approachSpeed;  // mover's speed along -normal when the contact was made
        btScalar bounciness;
    };

    PhysicsDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                         btConstraintSolver* solver, btCollisionConfiguration* configuration);

    const std::vector<PredictiveContact>& predictiveContacts() const { return predictive_; }
    /// Drops the predictive contacts of the last step (they are only valid inside it).
    void ReleasePredictiveContacts();
    /// Sets the actor's object's bounds in the broadphase from its pose and shape now; a kinematic
    /// one is then left out of the next bounds pass (as long as nothing else touches it).
    void UpdateBounds(PhysicsActor& actor);

protected:
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;
    void updateAabbs() override;

private:
    struct SweepHit {
        const btCollisionObject* object = nullptr;
        btVector3 normal{0, 0, 0};
        btScalar fraction = 1;
        int child = -1;
    };
    /// Sweeps the body's swept sphere from its pose to `predicted`; true on a hit it moves into.
    bool Sweep(btRigidBody& body, const btTransform& predicted, SweepHit& hit);
    void ApplyPredictiveBounces();

    std::vector<PredictiveContact> predictive_;
    // Per non-static body, as the predictive pass left it: whether its sweep met nothing, and
    // its velocity then. A body the solver did not touch would sweep the same path again.
    std::vector<char> sweptClear_;
    std::vector<btVector3> sweptVelocity_;
    // Counts Bullet's bounds passes; an actor whose freshBoundsPass is the current one had its
    // bounds set since the last pass.
    std::uint64_t boundsPass_ = 1;
};

}  // namespace engine
