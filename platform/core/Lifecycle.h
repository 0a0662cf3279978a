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
#include <memory>
#include <vector>

namespace engine {

class SceneObject;

class Lifecycle {
public:
    enum class Pass { Update = 0, FixedUpdate = 1, LateUpdate = 2 };

    Lifecycle();
    ~Lifecycle();
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    /// Awake/OnEnable for an object (and its active children) that just became active in hierarchy.
    void Activate(SceneObject& root);
    /// OnDisable for everything under `root` that was active in hierarchy; stops their routines.
    void Deactivate(SceneObject& root);
    /// Runs the enable step of one component if it is due.
    void EnableComponent(Component& component);
    /// Runs the disable step of one component if it is due; returns it as a behaviour (null
    /// for a plain component, or one its disable step destroyed).
    Behaviour* DisableComponent(Component& component);
    /// Disable and destroy steps for `root` and everything under it, at once; then the tree is
    /// gone: every Ref to it reads empty. A large tree's memory (a level copy) is given back
    /// over the next frames, kDestroyedFreedPerFrame objects at each end-of-frame flush.
    void DestroyObjectTree(SceneObject& root);
    /// Gives back the memory of every destroyed tree still held (at shutdown).
    void FreeAllDestroyed();
    /// Trees this large or larger are freed over the following frames.
    static constexpr std::size_t kDeferredFreeMin = 64;
    static constexpr std::size_t kDestroyedFreedPerFrame = 256;
    void DestroyComponent(Component& component);

    void RunStartPass();
    void RunPass(Pass pass);
    void RunApplicationQuit();
    void RunApplicationFocus(bool hasFocus);
    void RunApplicationPause(bool pauseStatus);

    /// End-of-frame destroys: everything whose delay is over. The flush then frees a share of
    /// the trees destroyed before this frame.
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

    /// Where a pass's handles sit in handles_.
    struct HandleRange {
        std::size_t begin, end;
    };
    /// Appends the handles of `object`'s components to handles_.
    HandleRange PushComponentHandles(const SceneObject& object);
    /// Takes handles_ back down to `size` (never grows it).
    void PopHandles(std::size_t size) {
        handles_.erase(handles_.begin() + static_cast<std::ptrdiff_t>(size), handles_.end());
    }
    /// Keeps a destroyed tree to be freed later; it is already out of every scene, and its
    /// objects' and components' handles are released here, so it reads as gone at once.
    void KeepToFree(std::unique_ptr<SceneObject> tree);
    /// Frees up to `budget` objects of the trees destroyed before this frame.
    void FreeDestroyed(std::size_t budget);

    struct SortKey {
        int order;
        std::uint64_t sequence;
        Behaviour* behaviour;
    };

    List lists_[3];
    std::vector<SortKey> sortKeys_;  // Tidy's, kept to save the allocation
    /// The objects and components an activation, deactivation or destruction is walking, as a
    /// stack: a call made from inside one (an OnDisable that destroys another tree) pushes its
    /// own above and takes them off before it returns, so one buffer serves every depth and a
    /// level change allocates no list per object. Read by index: a nested call may move it.
    std::vector<ObjectHandle> handles_;
    std::vector<ObjectHandle> pendingStart_;
    std::uint64_t enableCounter_ = 0;
    struct DestroyEntry {
        ObjectHandle handle;
        double dueTime;
    };
    std::vector<DestroyEntry> destroyQueue_;
    /// Destroyed trees waiting to be freed: those of this frame, and those of earlier frames.
    std::vector<std::unique_ptr<SceneObject>> destroyedThisFrame_, destroyed_;
};

}  // namespace engine
