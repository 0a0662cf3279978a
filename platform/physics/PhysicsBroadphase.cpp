#include "platform/physics/PhysicsBroadphase.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {
namespace {

class PhysicsBroadphase final : public btDbvtBroadphase {
public:
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
};

// The stage lists are Bullet's doubly linked lists through btDbvtProxy::links, newest first.
void ListAppend(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

void ListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0])
        item->links[0]->links[1] = item->links[1];
    else
        list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

const btCollisionObject& ObjectOf(const btDbvtProxy& proxy) {
    return *static_cast<const btCollisionObject*>(proxy.m_clientObject);
}

/// Kinematic solids: they pair with nothing that rests.
bool RestsWhileMoving(const btCollisionObject& object) {
    return object.isKinematicObject() && object.hasContactResponse();
}

/// Dynamic bodies and triggers: they may pair with a kinematic solid.
bool NeverRests(const btCollisionObject& object) {
    return !object.isStaticOrKinematicObject() || !object.hasContactResponse();
}

}  // namespace

void PhysicsBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin,
                                const btVector3& aabbMax, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (!RestsWhileMoving(ObjectOf(*proxy))) {
        btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (proxy->stage != STAGECOUNT) {  // new, or was dynamic: to the resting tree
        ListRemove(proxy, m_stageRoots[proxy->stage]);
        m_sets[DYNAMIC_SET].remove(proxy->leaf);
        proxy->leaf = m_sets[FIXED_SET].insert(volume, proxy);
        proxy->stage = STAGECOUNT;
        ListAppend(proxy, m_stageRoots[STAGECOUNT]);
        m_needcleanup = true;
    } else if (Intersect(proxy->leaf->volume, volume)) {
        // As Bullet updates a moving leaf: kept while its margin still holds the new bounds.
        if (m_sets[FIXED_SET].update(proxy->leaf, volume, btVector3(0, 0, 0), gDbvtMargin))
            m_needcleanup = true;
    } else {
        m_sets[FIXED_SET].update(proxy->leaf, volume);
        m_needcleanup = true;
    }
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
}

void PhysicsBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // The pass moves the objects last set a step ago, and not since, to the resting tree; the
    // ones that must meet kinematic solids go on the list of this step instead.
    btDbvtProxy*& leaving = m_stageRoots[(m_stageCurrent + 1) % STAGECOUNT];
    for (btDbvtProxy* proxy = leaving; proxy;) {
        btDbvtProxy* next = proxy->links[1];
        if (NeverRests(ObjectOf(*proxy))) {
            ListRemove(proxy, leaving);
            proxy->stage = m_stageCurrent;
            ListAppend(proxy, m_stageRoots[m_stageCurrent]);
        }
        proxy = next;
    }
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

std::unique_ptr<btBroadphaseInterface> MakePhysicsBroadphase() {
    return std::make_unique<PhysicsBroadphase>();
}

}  // namespace engine
