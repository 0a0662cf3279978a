#pragma once
// One Bullet collision object and the colliders that form its shape: the solid or the trigger
// part of a Rigidbody, or a single static collider. A lone collider centred on its body's
// object is used as the body's shape directly; anything else becomes a compound whose child i
// is member i, so a contact's child index names the collider that was touched.
// Engine-internal: owned by the Rigidbody's BodyState or the Collider's ColliderState.

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btEmptyShape;
class btRigidBody;
class btTransform;
class btVector3;

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

class PhysicsActor {
public:
    enum class Role { Static, Solid, Trigger };

    PhysicsActor(Role role, Rigidbody* body, Collider* owner);
    ~PhysicsActor();
    PhysicsActor(const PhysicsActor&) = delete;
    PhysicsActor& operator=(const PhysicsActor&) = delete;

    Role role() const { return role_; }
    Rigidbody* body() const { return body_; }
    /// The collider of a static actor.
    Collider* owner() const { return owner_; }
    btRigidBody& object() const { return *object_; }
    /// The actor behind a Bullet collision object (nullptr for objects that are not ours).
    static PhysicsActor* Of(const btCollisionObject* object);

    bool IsTrigger() const;
    /// The solid part of a non-kinematic body.
    bool IsDynamic() const;
    /// Whether two actors may touch at all (before layers): not parts of one body, a trigger
    /// needs a body on one side, two solids need a dynamic one.
    static bool MayInteract(const PhysicsActor& a, const PhysicsActor& b);

    const std::vector<Collider*>& members() const { return members_; }
    /// The member behind a compound child index (any index for a single shape).
    Collider* MemberAtChild(int childIndex) const;
    std::uint32_t group() const { return group_; }
    std::uint32_t mask() const { return mask_; }
    /// Whether this actor's layers and the collider's layers collide.
    bool AcceptsLayersOf(const Collider& collider) const;

    void AddMember(Collider& collider);
    /// Takes the collider out; its shape is kept until the next rebuild, as Bullet may still hold it.
    void RemoveMember(Collider& collider);
    /// Takes the collider out, shape and all; only while this actor's object is out of the simulation.
    void ReleaseMember(Collider& collider);
    bool structureDirty() const { return structureDirty_; }
    void MarkStructureDirty() { structureDirty_ = true; }
    /// Builds the shape again from the members' shapes and poses.
    void RebuildShape();
    /// Puts a member's rebuilt shape in place of its old one (which is destroyed).
    void SwapMemberShape(Collider& collider, std::unique_ptr<btCollisionShape> shape);
    /// Moves a member within the compound; returns false when a single shape can no longer serve.
    bool SetMemberPose(Collider& collider, const btTransform& pose);
    /// Recomputes the layer bits from the members; true when they changed.
    bool RefreshFilter();
    /// Whether a box in the frame of `shape`, this actor's compound, can meet no member's bounds
    /// there: it lies inside the hole the members leave round the frame's origin (a ring's bricks
    /// round the turret) or beyond the farthest of them. False for any other shape. Exact as a
    /// test against the compound's tree of members' bounds, which would find nothing.
    bool BoxMissesMembers(const btCollisionShape* shape, const btVector3& boxMin,
                          const btVector3& boxMax) const;

    /// Set by the world: the actor's object is in the simulation.
    PhysicsWorld* world = nullptr;
    /// The dynamics world's bounds pass in which the push last set this actor's bounds (0: not
    /// since it entered the simulation or changed kind); see PhysicsDynamicsWorld.
    std::uint64_t freshBoundsPass = 0;
    /// Member whose size gives the swept sphere of continuous detection (-1: none).
    int sweepMember = -1;

private:
    bool CanUseMemberShape() const;
    void MeasureReach() const;

    Role role_;
    Rigidbody* body_;
    Collider* owner_;
    std::vector<std::unique_ptr<btCollisionShape>> retired_;  // old shapes Bullet may still point at
    std::unique_ptr<btEmptyShape> empty_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> object_;  // declared last: destroyed before the shapes it uses
    std::vector<Collider*> members_;
    bool structureDirty_ = false;
    // How near the compound's origin and how far from it the members' bounds reach; measured on
    // first use after the compound changed.
    mutable bool reachKnown_ = false;
    mutable float innerReach_ = 0;
    mutable float outerReach_ = 0;
    std::uint32_t group_ = 0;
    std::uint32_t mask_ = 0;
};

}  // namespace engine
