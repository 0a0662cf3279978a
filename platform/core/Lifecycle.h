#pragma once
// The order of call moments, in one place.
//
//  - Creation and enable run in hierarchy pre-order, components in their order:
//    for each component, Awake (first activation only) then OnEnable.
//  - Start runs in the start pass for every behaviour enabled since the last pass, before its
//    first FixedUpdate or Update, ordered by ExecutionOrder() then enable order. Behaviours
//    created during a start pass are started in the same pass.
//  - Update, FixedUpdate and LateUpdate visit started, enabled behaviours ordered by
//    ExecutionOrder() then first-enable order. A behaviour disabled during a pass is skipped
//    from then on; one enabled during a pass joins at the end of it.
//  - Disable runs before destroy; destruction visits the object, then its children first to
//    last (pre-order), with a disable pass over the whole tree before the destroy pass.
//  - OnApplicationQuit runs for every live behaviour, then systems flush, then every scene
//    is destroyed.
//  - OnApplicationFocus and OnApplicationPause run, when the application raises them, for
//    every awake behaviour active in hierarchy, in hierarchy pre-order (as the quit step).

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectTable.h"

#include <cstdint>
#include <vector>

namespace engine {

class SceneObject;

class Lifecycle {
public:
    enum class Pass { Update = 0, FixedUpdate = 1, LateUpdate = 2 };

    /// Awake/OnEnable for an object (and its active children) that just became active in hierarchy.
    void Activate(SceneObject& root);
    /// OnDisable for everything under `root` that was active in hierarchy; stops their routines.
    void Deactivate(SceneObject& root);
    /// Runs the enable step of one component if it is due.
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void DestroyObjectTree(SceneObject& root);
    void DestroyComponent(Component& component);

    void RunStartPass();
    void RunPass(Pass pass);
    void RunApplicationQuit();
    void RunApplicationFocus(bool hasFocus);
    void RunApplicationPause(bool pauseStatus);

    /// End-of-frame destroys: everything whose delay is over.
    void QueueDestroy(Object& object, double dueTime);
    void FlushDestroyQueue(double now);
    std::size_t PendingDestroyCount() const { return destroyQueue_.size(); }

    std::size_t UpdateListSize(Pass pass) const { return lists_[static_cast<int>(pass)].items.size(); }

private:
    struct List {
        std::vector<Behaviour*> items;
        bool needsSort = false;
        int iterating = 0;
        bool hasHoles = false;
    };
    void AddToLists(Behaviour& behaviour);
    void RemoveFromLists(Behaviour& behaviour);
    void Tidy(List& list, int which);
    static bool Overrides(const Behaviour& b, int which);

    List lists_[3];
    std::vector<ObjectHandle> pendingStart_;
    std::uint64_t enableCounter_ = 0;
    struct DestroyEntry {
        ObjectHandle handle;
        double dueTime;
    };
    std::vector<DestroyEntry> destroyQueue_;
};

}  // namespace engine
