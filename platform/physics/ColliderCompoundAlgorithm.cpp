/*
 * Collides one compound shape with another shape by keeping a separate Bullet algorithm for each
 * child that is near. A call first refreshes the contacts kept from the step before, then collects
 * the children whose bounds meet the other shape's, runs their algorithms, and frees those that
 * were not run. children_ holds the algorithms by child index and live_ lists the filled slots;
 * the two must agree between calls, since refreshing, gathering manifolds and releasing all go
 * through live_.
 */
#include "platform/physics/ColliderCompoundAlgorithm.h"

#include "platform/physics/Collider.h"
#include "platform/physics/ContactMaterials.h"
#include "platform/physics/PhysicsActor.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <new>

namespace engine {
namespace {

// Relies on the shape's user pointer being either null or a Collider; the cast does not check it.
const Collider* ColliderOf(const btCollisionShape* shape) {
    return shape ? static_cast<const Collider*>(shape->getUserPointer()) : nullptr;
}

// Receives the leaves the tree search meets; a leaf's dataAsInt is the child index in the
// compound.
struct NearChildren final : btDbvt::ICollide {
    explicit NearChildren(std::vector<int>& out) : out_(out) {}
    void Process(const btDbvtNode* leaf) override { out_.push_back(leaf->dataAsInt); }
    std::vector<int>& out_;
};

}  // namespace

ColliderCompoundAlgorithm::ColliderCompoundAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                                     bool compoundIsSecond)
    : btCollisionAlgorithm(info), compoundIsSecond_(compoundIsSecond) {}

ColliderCompoundAlgorithm::~ColliderCompoundAlgorithm() {
    ReleaseChildren();
}

// Destroys the algorithms by hand, since their memory belongs to the dispatcher: destructor first,
// then the block goes back. Slots are nulled and live_ emptied, so a second call does nothing.
void ColliderCompoundAlgorithm::ReleaseChildren() {
    for (int i : live_) {
        btCollisionAlgorithm*& child = children_[static_cast<std::size_t>(i)];
        child->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(child);
        child = nullptr;
    }
    live_.clear();
}

void ColliderCompoundAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    // The children own the manifolds; this algorithm has none of its own to add.
    for (int i : live_) children_[static_cast<std::size_t>(i)]->getAllContactManifolds(manifolds);
}

void ColliderCompoundAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1,
                                                 const btDispatcherInfo& dispatchInfo,
                                                 btManifoldResult* result) {
    const btCollisionObjectWrapper* compoundWrap = compoundIsSecond_ ? body1 : body0;
    const btCollisionObjectWrapper* otherWrap = compoundIsSecond_ ? body0 : body1;
    const auto* compound = static_cast<const btCompoundShape*>(compoundWrap->getCollisionShape());
    const int count = compound->getNumChildShapes();
    // Cached algorithms were made for the shapes that stood at their indices. Removing one child
    // and adding another leaves the count equal, so the revision is compared too. The release must
    // come before assign, which would overwrite the only pointers to the algorithms.
    if (revision_ != compound->getUpdateRevision() || static_cast<int>(children_.size()) != count) {
        ReleaseChildren();
        children_.assign(static_cast<std::size_t>(count), nullptr);
        touched_.assign(static_cast<std::size_t>(count), 0);
        revision_ = compound->getUpdateRevision();
    }

    // Points of the step before are brought up to date (and dropped when they drifted apart).
    for (int i : live_) {
        manifolds_.resize(0);
        children_[static_cast<std::size_t>(i)]->getAllContactManifolds(manifolds_);
        for (int m = 0; m < manifolds_.size(); ++m) {
            // An empty manifold has no points to refresh.
            if (!manifolds_[m]->getNumContacts()) continue;
            result->setPersistentManifold(manifolds_[m]);
            result->refreshContactPoints();
            // The result must not go on pointing at this child's manifold when the next algorithm
            // uses it.
            result->setPersistentManifold(nullptr);
        }
    }

    // The other shape's bounds in the compound's space, grown by the contact margin.
    const btTransform& compoundWorld = compoundWrap->getWorldTransform();
    // With a threshold of 0.02, a shape hovering 0.01 above a child still counts as near, so its
    // contact is kept; at 0.03 it does not.
    const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    btVector3 otherMin, otherMax;
    otherWrap->getCollisionShape()->getAabb(compoundWorld.inverseTimes(otherWrap->getWorldTransform()),
                                            otherMin, otherMax);
    otherMin -= margin;
    otherMax += margin;
    near_.clear();
    const PhysicsActor* actor = PhysicsActor::Of(compoundWrap->getCollisionObject());
    if (actor && actor->BoxMissesMembers(compound, otherMin, otherMax)) {
        // Nothing near, as the tree would have found: a ball in the middle of a ring.
    } else if (const btDbvt* tree = compound->getDynamicAabbTree(); tree && tree->m_root) {
        // The tree reports children in its own order, not by index, which is why live_ is sorted
        // at the end.
        NearChildren collect(near_);
        tree->collideTV(tree->m_root, btDbvtVolume::FromMM(otherMin, otherMax), collect);
    } else {
        // Without a tree, each child's bounds are tested in turn, giving the same kind of list.
        for (int i = 0; i < count; ++i) {
            btVector3 childMin, childMax;
            compound->getChildShape(i)->getAabb(compound->getChildTransform(i), childMin, childMax);
            if (TestAabbAgainstAabb2(childMin, childMax, otherMin, otherMax)) near_.push_back(i);
        }
    }

    const Collider* otherCollider = ColliderOf(otherWrap->getCollisionShape());
    for (int i : near_) {
        if (i < 0 || i >= count) continue;
        const btCollisionShape* childShape = compound->getChildShape(i);
        const Collider* childCollider = ColliderOf(childShape);
        // The layer test applies only when both shapes name a collider; otherwise the pair is let
        // through. A child skipped here stays untouched, so an algorithm it had from before is
        // freed below.
        if (childCollider && otherCollider &&
            !ContactMaterials::LayersCollide(*childCollider, *otherCollider))
            continue;
        touched_[static_cast<std::size_t>(i)] = 1;
        // Needs a name of its own: the wrapper keeps a reference to this transform, and a
        // temporary would be gone before the child algorithm reads it.
        const btTransform childWorld = compoundWorld * compound->getChildTransform(i);
        btCollisionObjectWrapper childWrap(compoundWrap, childShape, compoundWrap->getCollisionObject(),
                                           childWorld, -1, i);
        btCollisionAlgorithm*& algorithm = children_[static_cast<std::size_t>(i)];
        // The child takes the compound's place in the pair, so the order the dispatcher chose is
        // kept. If the other shape is a compound as well, the lookup finds this class again for
        // it.
        const btCollisionObjectWrapper* first = compoundIsSecond_ ? otherWrap : &childWrap;
        const btCollisionObjectWrapper* second = compoundIsSecond_ ? &childWrap : otherWrap;
        // Looked up only for an empty slot; reusing the algorithm keeps its manifold, and with it
        // the contacts, from step to step. No manifold is passed in, so the child's algorithm
        // provides its own.
        if (!algorithm)
            algorithm = m_dispatcher->findAlgorithm(first, second, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        if (!algorithm) continue;

        // The result names the child, so contacts carry its index.
        const bool childIsResultA = result->getBody0Internal() == compoundWrap->getCollisionObject();
        // The side is read from the result itself, not from compoundIsSecond_. The old wrapper
        // must be put back after the call, because childWrap ends with this pass of the loop.
        const btCollisionObjectWrapper* saved =
            childIsResultA ? result->getBody0Wrap() : result->getBody1Wrap();
        if (childIsResultA) {
            result->setBody0Wrap(&childWrap);
            result->setShapeIdentifiersA(-1, i);
        } else {
            result->setBody1Wrap(&childWrap);
            result->setShapeIdentifiersB(-1, i);
        }
        algorithm->processCollision(first, second, dispatchInfo, result);
        if (childIsResultA)
            result->setBody0Wrap(saved);
        else
            result->setBody1Wrap(saved);
    }
    // Children no longer near (or no longer colliding by layer) let go of their contacts, in
    // index order (releasing a manifold reorders the dispatcher's list of them).
    for (int i : live_) {
        btCollisionAlgorithm*& algorithm = children_[static_cast<std::size_t>(i)];
        // touched_ is still set from the loop above and is cleared only when live_ is rebuilt, so
        // this check has to come before that.
        if (touched_[static_cast<std::size_t>(i)]) continue;
        algorithm->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(algorithm);
        algorithm = nullptr;
    }
    live_.clear();
    // Rebuilds live_ from this call's children. One that was touched but got no algorithm is left
    // out, and clearing the flag readies it for the next call.
    for (int i : near_) {
        if (i < 0 || i >= count) continue;
        const auto slot = static_cast<std::size_t>(i);
        if (touched_[slot] && children_[slot]) live_.push_back(i);
        touched_[slot] = 0;
    }
    // Ascending order makes the refresh and release loops run the same way whatever order the tree
    // gave: 7, 2, 5 becomes 2, 5, 7.
    std::sort(live_.begin(), live_.end());
}

btCollisionAlgorithm* ColliderCompoundAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper*,
    const btCollisionObjectWrapper*) {
    // Not from the dispatcher's pool: its blocks are sized for Bullet's own algorithms.
    void* memory = btAlignedAlloc(sizeof(ColliderCompoundAlgorithm), 16);
    // The dispatcher later frees this through freeCollisionAlgorithm, which passes blocks from
    // outside its pool to btAlignedFree, so the memory must come from btAlignedAlloc.
    return new (memory) ColliderCompoundAlgorithm(info, m_swapped);
}

void ColliderCompoundAlgorithm::Register(btCollisionDispatcher& dispatcher) {
    // The dispatcher stores only pointers to these, so they must outlive its use of them. Each
    // thread has its own pair, which lasts until that thread ends.
    static thread_local CreateFunc compoundFirst;
    static thread_local CreateFunc compoundSecond;
    compoundSecond.m_swapped = true;
    for (int other = 0; other < MAX_BROADPHASE_COLLISION_TYPES; ++other) {
        // A pair of two compounds is registered once, with the first as the compound to split; the
        // check below keeps the swapped function from replacing it.
        dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, other, &compoundFirst);
        if (other != COMPOUND_SHAPE_PROXYTYPE)
            dispatcher.registerCollisionCreateFunc(other, COMPOUND_SHAPE_PROXYTYPE, &compoundSecond);
    }
}

}  // namespace engine
