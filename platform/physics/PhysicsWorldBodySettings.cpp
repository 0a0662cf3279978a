// A Rigidbody's settings carried over to its Bullet body: kinematic or dynamic, damping from
// drag, frozen axes, mass and inertia from its colliders, gravity, and the swept sphere of
// continuous collision detection.
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BodyState.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/PhysicsActor.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

void PhysicsWorld::ApplyBodySettings(Rigidbody& body) {
    BodyState& s = body.State();
    btRigidBody& o = s.solid.object();
    s.solid.freshBoundsPass = s.trigger.freshBoundsPass = 0;  // a body that stops being kinematic
    const int kindFlags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.isKinematic()) {
        o.setMassProps(0, btVector3(0, 0, 0));
        o.setCollisionFlags((o.getCollisionFlags() & ~kindFlags) | btCollisionObject::CF_KINEMATIC_OBJECT);
        o.setLinearVelocity(btVector3(0, 0, 0));
        o.setAngularVelocity(btVector3(0, 0, 0));
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        o.setCollisionFlags(o.getCollisionFlags() & ~kindFlags);
        if (o.getActivationState() == DISABLE_DEACTIVATION) o.forceActivationState(ACTIVE_TAG);
        o.activate(true);
    }
    o.setDamping(1.0f - std::exp(-std::max(body.drag(), 0.0f)),
                 1.0f - std::exp(-std::max(body.angularDrag(), 0.0f)));
    using C = RigidbodyConstraints;
    const C c = body.constraints();
    o.setLinearFactor(btVector3(HasAll(c, C::FreezePositionX) ? 0 : 1, HasAll(c, C::FreezePositionY) ? 0 : 1,
                                HasAll(c, C::FreezePositionZ) ? 0 : 1));
    o.setAngularFactor(btVector3(HasAll(c, C::FreezeRotationX) ? 0 : 1, HasAll(c, C::FreezeRotationY) ? 0 : 1,
                                 HasAll(c, C::FreezeRotationZ) ? 0 : 1));
    UpdateMassAndSweep(body);
}

void PhysicsWorld::UpdateMassAndSweep(Rigidbody& body) {
    BodyState& s = *body.physicsState();
    btRigidBody& o = s.solid.object();
    const std::vector<Collider*>& members = s.solid.members();
    if (!body.isKinematic()) {
        btVector3 inertia(1, 1, 1);
        if (!members.empty()) o.getCollisionShape()->calculateLocalInertia(body.mass(), inertia);
        o.setMassProps(body.mass(), inertia);
        o.updateInertiaTensor();
        // Bullet works out the gyroscopic term of every body every step; it is zero for one
        // that turns alike about every axis (a ball).
        const bool isotropic = inertia.x() == inertia.y() && inertia.y() == inertia.z();
        o.setFlags(isotropic ? o.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY
                             : o.getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        o.setCollisionFlags(o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    }
    // Gravity is stored as a force, so it follows the mass.
    if (body.useGravity() && !body.isKinematic()) {
        o.setFlags(o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        o.setGravity(ToBullet(gravity_));
    } else {
        o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        o.setGravity(btVector3(0, 0, 0));
    }
    // Continuous detection sweeps a sphere as large as the smallest collider allows.
    s.solid.sweepMember = -1;
    float radius = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const float r = members[i]->InnerRadius(members[i]->physicsState().shapeScale);
        if (r > 0 && (s.solid.sweepMember < 0 || r < radius)) {
            radius = r;
            s.solid.sweepMember = static_cast<int>(i);
        }
    }
    if (body.collisionDetectionMode() != CollisionDetectionMode::Discrete && radius > 0) {
        o.setCcdMotionThreshold(0.5f * radius);
        o.setCcdSweptSphereRadius(radius);
    } else {
        o.setCcdMotionThreshold(0);
        o.setCcdSweptSphereRadius(0);
    }
}

}  // namespace engine
