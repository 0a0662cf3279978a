/*
 * Ties one btRigidBody to the colliders that share it and gives it an empty shape, the only
 * member's own shape, or a compound. Adding and removing members just marks the structure dirty;
 * RebuildShape later hands Bullet the new shape and then frees the retired ones, which Bullet may
 * point at until that moment. After a rebuild, a member's index is also its child index in the
 * compound, which contact lookup and in-place edits rely on.
 */
#include "platform/physics/PhysicsActor.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Mass 0 makes the new object static in Bullet. The user pointer is what Of reads back, and the
// material flag makes Bullet call the contact-added callback for this object.
PhysicsActor::PhysicsActor(Role role, Rigidbody* body, Collider* owner)
    : role_(role), body_(body), owner_(owner), empty_(std::make_unique<btEmptyShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, empty_.get(), btVector3(0, 0, 0));
    object_ = std::make_unique<btRigidBody>(info);
    object_->setUserPointer(this);
    object_->setCollisionFlags(object_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // A trigger is kinematic instead of static, so the static flag has to go. It never
    // deactivates, because Bullet skips pairs in which both objects are inactive and would lose
    // its contacts with sleeping bodies.
    if (role_ == Role::Trigger) {
        object_->setCollisionFlags((object_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                   btCollisionObject::CF_KINEMATIC_OBJECT |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object_->setActivationState(DISABLE_DEACTIVATION);
    }
    // Low rest thresholds: a slow roll is still motion (Bullet would freeze a body below 0.8 units/s).
    object_->setSleepingThresholds(0.1f, 0.1f);
}

// Leaves the world first, while object and shapes still exist. A member may already belong to
// another actor, so its pointer is cleared only if it still names this one.
PhysicsActor::~PhysicsActor() {
    if (world) world->RemoveActorObject(*this);
    for (Collider* c : members_)
        if (c->state_ && c->state_->actor == this) c->state_->actor = nullptr;
}

// The cast is unchecked: a user pointer on any object passed here must be a PhysicsActor or null.
PhysicsActor* PhysicsActor::Of(const btCollisionObject* object) {
    return object ? static_cast<PhysicsActor*>(object->getUserPointer()) : nullptr;
}

bool PhysicsActor::IsTrigger() const {
    return role_ == Role::Trigger || (role_ == Role::Static && owner_ && owner_->isTrigger());
}

bool PhysicsActor::IsDynamic() const {
    return role_ == Role::Solid && body_ && !body_->isKinematic();
}

// Colliders of one body never interact. A trigger needs a body on at least one side; two solids
// need a dynamic one, so kinematic against static gives nothing.
bool PhysicsActor::MayInteract(const PhysicsActor& a, const PhysicsActor& b) {
    if (a.body_ && a.body_ == b.body_) return false;
    if (a.IsTrigger() || b.IsTrigger()) return a.body_ || b.body_;
    return a.IsDynamic() || b.IsDynamic();
}

Collider* PhysicsActor::MemberAtChild(int childIndex) const {
    if (members_.empty()) return nullptr;
    // Without a compound, Bullet's index does not name a child (it can be -1 or a triangle), so it
    // is ignored.
    if (!compound_) return members_.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(members_.size())) return nullptr;
    return members_[static_cast<std::size_t>(childIndex)];
}

// group_ and mask_ are unions over the members, so true means only that some member may match.
// ReadManifold tests the exact pair of layers.
bool PhysicsActor::AcceptsLayersOf(const Collider& collider) const {
    const ColliderState& s = *collider.state_;
    return (group_ & s.collideMask) != 0 && (s.layerBit & mask_) != 0;
}

void PhysicsActor::AddMember(Collider& collider) {
    ColliderState& s = *collider.state_;
    s.actor = this;
    s.memberIndex = static_cast<int>(members_.size());
    members_.push_back(&collider);
    structureDirty_ = true;
}

// Keeps the shape alive in retired_ until the rebuild, and clears its user pointer so that a
// contact no longer leads to the collider. ReleaseMember alone leaves the shape with the collider.
void PhysicsActor::RemoveMember(Collider& collider) {
    ColliderState& s = *collider.state_;
    if (s.shape) {
        s.shape->setUserPointer(nullptr);
        retired_.push_back(std::move(s.shape));
    }
    ReleaseMember(collider);
}

void PhysicsActor::ReleaseMember(Collider& collider) {
    ColliderState& s = *collider.state_;
    auto it = std::find(members_.begin(), members_.end(), &collider);
    if (it != members_.end()) members_.erase(it);
    // Erasing shifts the later members down, so all indices are written again.
    for (std::size_t i = 0; i < members_.size(); ++i) members_[i]->state_->memberIndex = static_cast<int>(i);
    s.actor = nullptr;
    s.memberIndex = -1;
    structureDirty_ = true;
}

// The member's shape can stand alone only if its frame equals the object's: same scene object and
// centre at zero. Otherwise a compound has to carry the offset. Roles other than Static need a
// body here.
bool PhysicsActor::CanUseMemberShape() const {
    if (members_.size() != 1) return false;
    if (role_ == Role::Static) return true;  // a static actor's frame is its collider's centre
    const Collider& only = *members_.front();
    return &only.GetSceneObject() == &body_->GetSceneObject() && only.LocalCenter() == glm::vec3(0.0f);
}

void PhysicsActor::RebuildShape() {
    // Held until the end of the function, so the old compound outlives the switch to the new
    // shape. A compound does not own its children.
    std::unique_ptr<btCompoundShape> previous = std::move(compound_);
    if (members_.empty()) {
        object_->setCollisionShape(empty_.get());
    } else if (CanUseMemberShape()) {
        object_->setCollisionShape(members_.front()->state_->shape.get());
    } else {
        compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(members_.size()));
        for (Collider* c : members_) compound_->addChildShape(c->state_->localPose, c->state_->shape.get());
        object_->setCollisionShape(compound_.get());
    }
    retired_.clear();
    structureDirty_ = false;
    reachKnown_ = false;
}

// Replaces one shape without a rebuild where possible. The old shape is then freed on return,
// after Bullet has been pointed at the new one.
void PhysicsActor::SwapMemberShape(Collider& collider, std::unique_ptr<btCollisionShape> shape) {
    ColliderState& s = *collider.state_;
    std::unique_ptr<btCollisionShape> old = std::move(s.shape);
    s.shape = std::move(shape);
    reachKnown_ = false;
    if (structureDirty_) {  // a rebuild is due anyway; Bullet may still point at the old shape
        if (old) {
            old->setUserPointer(nullptr);
            retired_.push_back(std::move(old));
        }
        return;
    }
    if (compound_) {
        // The child entry caches type and margin, so they change with the shape. Setting the same
        // transform again refreshes the child's bounds in the tree and those of the compound.
        btCompoundShapeChild& child = compound_->getChildList()[s.memberIndex];
        child.m_childShape = s.shape.get();
        child.m_childShapeType = s.shape->getShapeType();
        child.m_childMargin = s.shape->getMargin();
        compound_->updateChildTransform(s.memberIndex, child.m_transform, true);
    } else {
        object_->setCollisionShape(s.shape.get());
    }
}

// False means the object uses the member's shape directly and has no child transform to move; the
// pose is then only stored. With a rebuild pending, storing it is enough, as RebuildShape reads
// it.
bool PhysicsActor::SetMemberPose(Collider& collider, const btTransform& pose) {
    ColliderState& s = *collider.state_;
    s.localPose = pose;
    reachKnown_ = false;
    if (structureDirty_) return true;
    if (!compound_) return false;
    compound_->updateChildTransform(s.memberIndex, pose, true);
    return true;
}

namespace {

/// The point of a box nearest to the origin, and its corner farthest from it.
btVector3 Nearest(const btVector3& min, const btVector3& max) {
    // Clamps 0 into each axis range: 2 to 5 gives 2, -5 to -2 gives -2, and -1 to 3 gives 0.
    return btVector3(std::max(min.x(), std::min(btScalar(0), max.x())),
                     std::max(min.y(), std::min(btScalar(0), max.y())),
                     std::max(min.z(), std::min(btScalar(0), max.z())));
}

// The signs are dropped, as callers use only the length: -4 to 3 gives 4.
btVector3 Farthest(const btVector3& min, const btVector3& max) {
    return btVector3(std::max(std::abs(min.x()), std::abs(max.x())),
                     std::max(std::abs(min.y()), std::abs(max.y())),
                     std::max(std::abs(min.z()), std::abs(max.z())));
}

}  // namespace

// Finds two spheres around the compound's origin: no child's bounds reach inside the inner one or
// outside the outer one. Needs a compound with children. The result is cached until a shape, a
// pose or the structure changes.
void PhysicsActor::MeasureReach() const {
    // The compound's tree holds exactly these bounds (Bullet takes them from the same call).
    btScalar inner2 = std::numeric_limits<btScalar>::max(), outer2 = 0;
    for (int i = 0; i < compound_->getNumChildShapes(); ++i) {
        btVector3 min, max;
        compound_->getChildShape(i)->getAabb(compound_->getChildTransform(i), min, max);
        inner2 = std::min(inner2, Nearest(min, max).length2());
        outer2 = std::max(outer2, Farthest(min, max).length2());
    }
    innerReach_ = std::sqrt(inner2);
    outerReach_ = std::sqrt(outer2);
    reachKnown_ = true;
}

// Quick rejection for a box in the compound's own space. True means it lies wholly in the hollow
// middle or wholly outside; false means only that it may touch. With reaches 10 and 12 the slack
// is 0.0013, so a box whose farthest corner is 9 away misses, as does one that starts at 13.
bool PhysicsActor::BoxMissesMembers(const btCollisionShape* shape, const btVector3& boxMin,
                                    const btVector3& boxMax) const {
    if (!compound_ || shape != compound_.get() || compound_->getNumChildShapes() == 0) return false;
    if (!reachKnown_) MeasureReach();
    // A little room for the rounding of the distances, so that the answer never differs from
    // the tree's own overlap test.
    const btScalar slack = btScalar(1e-4) * (1 + outerReach_);
    const btScalar hole = innerReach_ - slack;
    // Without the sign test, squaring a negative hole would make it look like a real one.
    if (hole > 0 && Farthest(boxMin, boxMax).length2() < hole * hole) return true;
    const btScalar beyond = outerReach_ + slack;
    return Nearest(boxMin, boxMax).length2() > beyond * beyond;
}

// An actor without members gets 0 for both and so accepts no layer. The result tells the caller
// whether the filter differs from before.
bool PhysicsActor::RefreshFilter() {
    std::uint32_t group = 0, mask = 0;
    for (const Collider* c : members_) {
        group |= c->state_->layerBit;
        mask |= c->state_->collideMask;
    }
    const bool changed = group != group_ || mask != mask_;
    group_ = group;
    mask_ = mask;
    return changed;
}

}  // namespace engine
