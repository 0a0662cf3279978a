/*
 * Adds swept collision and a shorter bounds pass to one step of Bullet's discrete world. Bullet
 * calls the overrides in a fixed order: the predictive pass sweeps moving bodies and gives the
 * solver contacts ahead of time, the bounds pass runs before collision detection, and integration
 * follows the solver. The predictive pass leaves two records for integration: per-body flags and
 * velocities that may spare a second sweep, and the contact list from which bounces are made. That
 * list points at manifolds owned by the dispatcher, so both must be dropped together.
 */
#include "platform/physics/PhysicsDynamicsWorld.h"

#include "platform/physics/CcdSweepCallback.h"
#include "platform/physics/ContactMaterials.h"
#include "platform/physics/PhysicsActor.h"

namespace engine {
PhysicsDynamicsWorld::PhysicsDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                           btConstraintSolver* solver,
                                           btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {}

void PhysicsDynamicsWorld::UpdateBounds(PhysicsActor& actor) {
    btCollisionObject& object = actor.object();
    updateSingleAabb(&object);
    // The stamp holds for one pass. Set while boundsPass_ is 7, it makes the next updateAabbs skip
    // the object, after which the counter is 8 and no longer matches. Zero never matches, because
    // counting starts at 1.
    actor.freshBoundsPass = object.isKinematicObject() ? boundsPass_ : 0;
}

void PhysicsDynamicsWorld::updateAabbs() {
    // Bullet's own pass, less the kinematic objects set since the last one (see the header).
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
        if (object->isKinematicObject())
            if (const PhysicsActor* actor = PhysicsActor::Of(object);
                actor && actor->freshBoundsPass == boundsPass_)
                continue;
        updateSingleAabb(object);
    }
    ++boundsPass_;
}

void PhysicsDynamicsWorld::ReleasePredictiveContacts() {
    releasePredictiveContacts();
    // The entries hold raw manifold pointers that the call above has just given back to the
    // dispatcher.
    predictive_.clear();
}

bool PhysicsDynamicsWorld::Sweep(btRigidBody& body, const btTransform& predicted, SweepHit& hit) {
    const btScalar threshold = body.getCcdSquareMotionThreshold();
    const btVector3& from = body.getWorldTransform().getOrigin();
    // Both sides are squared lengths. A threshold of zero turns sweeping off for the body, and a
    // move no longer than the threshold counts as no hit.
    if (threshold <= 0 || threshold >= (predicted.getOrigin() - from).length2()) return false;
    CcdSweepCallback callback(&body, from, predicted.getOrigin(), getBroadphase()->getOverlappingPairCache(),
                              getDispatcher());
    callback.allowedPenetration = getDispatchInfo().m_allowedCcdPenetration;
    callback.m_collisionFilterGroup = body.getBroadphaseProxy()->m_collisionFilterGroup;
    callback.m_collisionFilterMask = body.getBroadphaseProxy()->m_collisionFilterMask;
    btSphereShape sphere(body.getCcdSweptSphereRadius());
    btTransform to = predicted;
    // Keeping the starting rotation makes the cast a pure translation, so only linear motion
    // decides the result.
    to.setBasis(body.getWorldTransform().getBasis());
    callback.SetCast(&sphere, body.getWorldTransform(), to);
    convexSweepTest(&sphere, body.getWorldTransform(), to, callback);
    if (!callback.hasHit() || callback.m_closestHitFraction >= 1) return false;
    hit.object = callback.m_hitCollisionObject;
    hit.normal = callback.m_hitNormalWorld.normalized();
    hit.fraction = callback.m_closestHitFraction;
    hit.child = callback.child();
    return true;
}

void PhysicsDynamicsWorld::createPredictiveContacts(btScalar) {
    ReleasePredictiveContacts();
    const auto count = static_cast<std::size_t>(m_nonStaticRigidBodies.size());
    // Cleared before the early return below, so with continuous detection off no flag from an
    // earlier step survives.
    sweptClear_.assign(count, 0);
    sweptVelocity_.resize(count);
    if (!getDispatchInfo().m_useContinuous) return;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1);
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        // Bullet's motion prediction has just integrated this body's velocities into its
        // interpolation pose (nothing changes them before this pass).
        const btTransform predicted = body->getInterpolationWorldTransform();
        SweepHit hit;
        if (!Sweep(*body, predicted, hit)) {
            // This also covers bodies too slow to be swept: at the same velocity they would be
            // under the threshold again.
            sweptClear_[static_cast<std::size_t>(i)] = 1;
            sweptVelocity_[static_cast<std::size_t>(i)] = body->getLinearVelocity();
            continue;
        }

        const btVector3 from = body->getWorldTransform().getOrigin();
        const btVector3 travel = (predicted.getOrigin() - from) * hit.fraction;
        // The gap still open along the normal. Moving from height 5 towards 1 with a hit at
        // fraction 0.5 and normal (0,1,0), travel is (0,-2,0) and distance is 2. Being positive,
        // it lets the solver allow that much approach within the step.
        const btScalar distance = travel.dot(-hit.normal);
        btPersistentManifold* manifold = m_dispatcher1->getNewManifold(body, hit.object);
        m_predictiveManifolds.push_back(manifold);
        const btVector3 pointB = from + travel;
        btManifoldPoint point(btVector3(0, 0, 0), hit.object->getWorldTransform().inverse() * pointB,
                              hit.normal, distance);
        const int index = manifold->addManifoldPoint(point, true);
        btManifoldPoint& added = manifold->getContactPoint(index);
        added.m_positionWorldOnA = from;
        added.m_positionWorldOnB = pointB;
        added.m_index1 = hit.child;
        added.m_combinedRestitution = 0;  // the bounce is applied after integration

        btScalar bounciness = 0;
        const PhysicsActor* moverActor = PhysicsActor::Of(body);
        const PhysicsActor* otherActor = PhysicsActor::Of(hit.object);
        const Collider* mover = moverActor ? moverActor->MemberAtChild(moverActor->sweepMember) : nullptr;
        const Collider* struck = otherActor ? otherActor->MemberAtChild(hit.child) : nullptr;
        added.m_index0 = moverActor ? moverActor->sweepMember : -1;
        // Without a collider on both sides, friction and bounciness stay zero and no bounce
        // follows.
        if (mover && struck) {
            added.m_combinedFriction = ContactMaterials::Friction(*mover, *struck);
            bounciness = ContactMaterials::Bounciness(*mover, *struck);
        }
        // The approach speed is taken now because the solver will have reduced it by the time the
        // bounce is applied.
        predictive_.push_back(PredictiveContact{manifold, body, hit.object, hit.normal,
                                                -body->getLinearVelocity().dot(hit.normal), bounciness});
    }
}

void PhysicsDynamicsWorld::integrateTransforms(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1);
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        btTransform predicted;
        body->predictIntegratedTransform(timeStep, predicted);
        const auto slot = static_cast<std::size_t>(i);
        // The slot matches only while the body list keeps the order it had in the predictive pass.
        // The velocity comparison is exact, so the slightest solver change causes a new sweep.
        const bool unchanged = slot < sweptClear_.size() && sweptClear_[slot] &&
                               sweptVelocity_[slot] == body->getLinearVelocity();
        SweepHit hit;
        if (getDispatchInfo().m_useContinuous && !unchanged && Sweep(*body, predicted, hit)) {
            // Stop at the time of impact rather than pass through.
            body->setHitFraction(hit.fraction);
            // Only the pose is cut short, and the velocity stays. A hit at fraction 0.25 of a 0.02
            // s step moves the body for 0.005 s.
            body->predictIntegratedTransform(timeStep * hit.fraction, predicted);
            body->setHitFraction(0);
        }
        body->proceedToTransform(predicted);
    }
    // Runs after every pose is set, so a bounce first shows in the next step's motion.
    ApplyPredictiveBounces();
}

void PhysicsDynamicsWorld::ApplyPredictiveBounces() {
    for (const PredictiveContact& contact : predictive_) {
        if (contact.bounciness <= 0 || contact.manifold->getNumContacts() == 0) continue;
        const btManifoldPoint& point = contact.manifold->getContactPoint(0);
        if (point.m_appliedImpulse <= 0) continue;  // the solver never needed it
        btRigidBody& mover = *contact.mover;
        const btScalar outward = mover.getLinearVelocity().dot(contact.normal);
        const btScalar wanted = contact.bounciness * contact.approachSpeed;
        // Raises the outward speed to the wanted one and never lowers it. With bounciness 0.5 and
        // approach speed 10, wanted is 5: a body left at 0 gains 5, one already leaving at 6 is
        // untouched.
        if (wanted <= outward) continue;
        // The linear factor removes the change along locked axes.
        const btVector3 change = contact.normal * (wanted - outward) * mover.getLinearFactor();
        mover.setLinearVelocity(mover.getLinearVelocity() + change);
        // The struck body takes the opposite momentum if it has finite mass. For a mover of mass 2
        // that gained (0,5,0), the impulse is (0,-10,0).
        if (btRigidBody* other = btRigidBody::upcast(const_cast<btCollisionObject*>(contact.other));
            other && other->getInvMass() > 0 && mover.getInvMass() > 0)
            other->applyImpulse(-change / mover.getInvMass(),
                                point.getPositionWorldOnB() - other->getWorldTransform().getOrigin());
    }
}

}  // namespace engine
