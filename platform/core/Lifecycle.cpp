/*
 * Drives the call moments of components. Activation wakes and enables them; a newly enabled
 * behaviour waits in pendingStart_ until RunStartPass starts it and enters it in lists_, which
 * RunPass walks. Disabling takes it out again, and destruction disables a whole tree before
 * destroying it. Component code may reenter at these points, so flags are set before the calls,
 * objects are looked up again by handle, and handles_ works as a stack. FlushDestroyQueue carries
 * out queued destroys and frees large trees in portions.
 */
#include "platform/core/Lifecycle.h"

#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace engine {
namespace {

template <typename T>
T* Resolve(ObjectHandle h) {
    return static_cast<T*>(ObjectTable::Resolve(h));
}

}  // namespace

Lifecycle::HandleRange Lifecycle::PushComponentHandles(const SceneObject& object) {
    const std::size_t begin = handles_.size();
    for (const auto& c : object.components()) handles_.push_back(c->Handle());
    return {begin, handles_.size()};
}

// Bit n stands for pass n: an overridden_ of 5 (binary 101) covers Update and LateUpdate but not
// FixedUpdate.
bool Lifecycle::Overrides(const Behaviour& b, int which) {
    return (b.overridden_ & (1u << which)) != 0;
}

void Lifecycle::Activate(SceneObject& root) {
    // Mark first, so every enable step sees the final activeInHierarchy of the whole tree.
    const std::size_t begin = handles_.size();
    auto mark = [this](auto& self, SceneObject& o) -> void {
        // Stops at an object that is switched off itself, leaving its subtree inactive, and at one
        // already marked, so neither is collected.
        if (!o.activeSelf_ || o.activeInHierarchy_) return;
        o.activeInHierarchy_ = true;
        handles_.push_back(o.Handle());
        for (std::size_t i = 0; i < o.children_.size(); ++i) self(self, *o.children_[i]);
    };
    mark(mark, root);
    const HandleRange objects{begin, handles_.size()};
    for (std::size_t i = objects.begin; i < objects.end; ++i) {
        SceneObject* object = Resolve<SceneObject>(handles_[i]);
        if (!object || !object->activeInHierarchy_) continue;
        const HandleRange components = PushComponentHandles(*object);
        for (std::size_t k = components.begin; k < components.end; ++k)
            if (Component* c = Resolve<Component>(handles_[k])) EnableComponent(*c);
        PopHandles(components.begin);
    }
    PopHandles(begin);
}

void Lifecycle::Deactivate(SceneObject& root) {
    const std::size_t begin = handles_.size();
    auto mark = [this](auto& self, SceneObject& o) -> void {
        if (!o.activeInHierarchy_) return;
        o.activeInHierarchy_ = false;
        handles_.push_back(o.Handle());
        for (std::size_t i = 0; i < o.children_.size(); ++i) self(self, *o.children_[i]);
    };
    mark(mark, root);
    const HandleRange objects{begin, handles_.size()};
    RoutineScheduler& routines = Application::Current().Routines();
    for (std::size_t i = objects.begin; i < objects.end; ++i) {
        SceneObject* object = Resolve<SceneObject>(handles_[i]);
        if (!object) continue;
        const HandleRange components = PushComponentHandles(*object);
        for (std::size_t k = components.begin; k < components.end; ++k) {
            Component* c = Resolve<Component>(handles_[k]);
            if (!c) continue;
            // A behaviour that was not enabled is returned as well, so its routines stop along
            // with its object.
            if (Behaviour* b = DisableComponent(*c)) routines.StopAll(b);
        }
        PopHandles(components.begin);
    }
    PopHandles(begin);
}

void Lifecycle::EnableComponent(Component& component) {
    SceneObject& object = *component.owner_;
    // destroying_ is set before the disable pass of DestroyObjectTree, so an OnDisable cannot wake
    // or enable anything in the dying tree.
    if (!object.IsLive() || !object.activeInHierarchy_ || object.destroying_) return;
    const ObjectHandle handle = component.Handle();
    if (!component.awakened_) {
        // Set before the call, so an enable step reached from inside Awake does not wake it twice.
        component.awakened_ = true;
        component.Awake();
        if (!ObjectTable::Resolve(handle)) return;  // destroyed itself while waking
    }
    // Asked after Awake, which may have disabled the component, deactivated its object or already
    // brought about this step.
    if (!component.EnabledSelf() || component.enableDelivered_ || !component.owner_->activeInHierarchy_)
        return;
    component.enableDelivered_ = true;
    if (Behaviour* b = component.AsBehaviour()) {
        // Given once, so a behaviour that is disabled and enabled again returns to its old place
        // among those of equal order.
        if (b->enableSequence_ == 0) b->enableSequence_ = ++enableCounter_;
        // A behaviour that has had its Start rejoins the passes directly. For the others, the
        // pendingStart_ flag prevents a second entry when they are disabled and enabled again
        // before the start pass.
        if (b->started_) {
            AddToLists(*b);
        } else if (!b->pendingStart_) {
            b->pendingStart_ = true;
            pendingStart_.push_back(handle);
        }
    }
    // Comes last, so an OnEnable that disables its own component finds the flag and the list
    // entries there to be undone.
    component.OnEnable();
}

Behaviour* Lifecycle::DisableComponent(Component& component) {
    Behaviour* behaviour = component.AsBehaviour();
    if (!component.enableDelivered_) return behaviour;
    component.enableDelivered_ = false;
    if (behaviour) RemoveFromLists(*behaviour);
    component.OnDisable();
    // The disable step may have destroyed it.
    return behaviour && ObjectTable::Resolve(behaviour->Handle()) ? behaviour : nullptr;
}

void Lifecycle::DestroyObjectTree(SceneObject& root) {
    if (root.destroying_) return;
    const ObjectHandle rootHandle = root.Handle();
    const std::size_t begin = handles_.size();
    root.VisitPreOrder([&](SceneObject& o) {
        if (o.destroying_) return;
        o.destroying_ = true;
        handles_.push_back(o.Handle());
    });
    const HandleRange objects{begin, handles_.size()};
    RoutineScheduler& routines = Application::Current().Routines();
    // Disable pass over the whole tree, then the destroy pass.
    for (std::size_t i = objects.begin; i < objects.end; ++i) {
        SceneObject* o = Resolve<SceneObject>(handles_[i]);
        if (!o) continue;
        const HandleRange components = PushComponentHandles(*o);
        for (std::size_t k = components.begin; k < components.end; ++k) {
            Component* c = Resolve<Component>(handles_[k]);
            if (!c) continue;
            if (Behaviour* b = DisableComponent(*c)) routines.StopAll(b);
        }
        PopHandles(components.begin);
        o->activeInHierarchy_ = false;
    }
    for (std::size_t i = objects.begin; i < objects.end; ++i) {
        SceneObject* o = Resolve<SceneObject>(handles_[i]);
        if (!o) continue;
        const HandleRange components = PushComponentHandles(*o);
        for (std::size_t k = components.begin; k < components.end; ++k) {
            Component* c = Resolve<Component>(handles_[k]);
            // A component that never woke gets no OnDestroy, and clearing the flag first limits
            // the others to one call.
            if (c && c->awakened_) {
                c->awakened_ = false;
                c->OnDestroy();
            }
        }
        PopHandles(components.begin);
    }
    const std::size_t treeSize = objects.end - objects.begin;
    PopHandles(begin);
    // An OnDestroy that destroyed the parent object has taken this tree with it, so the root is
    // looked up by handle and not used directly.
    if (SceneObject* stillThere = Resolve<SceneObject>(rootHandle)) {
        std::unique_ptr<SceneObject> owned = stillThere->DetachFromParent();
        // Freeing a level copy's thousands of allocations would cost its frame as much as the
        // destroy steps did: a large tree is freed over the next frames instead.
        if (owned && treeSize >= kDeferredFreeMin)
            KeepToFree(std::move(owned));
        else
            owned.reset();
    }
}

// Defined here, where SceneObject is complete: Lifecycle.h itself only forward-declares it, and
// the vectors of unique_ptr need its destructor.
Lifecycle::Lifecycle() = default;

Lifecycle::~Lifecycle() {
    FreeAllDestroyed();
}

void Lifecycle::KeepToFree(std::unique_ptr<SceneObject> tree) {
    tree->VisitPreOrder([](SceneObject& o) {
        o.scene_ = nullptr;  // its scene may be unloaded before the tree is freed
        // The destructor releases the same handle again when the memory goes; its generation no
        // longer matches by then, so nothing happens.
        ObjectTable::Release(o.Handle());
        for (const auto& c : o.components()) ObjectTable::Release(c->Handle());
    });
    destroyedThisFrame_.push_back(std::move(tree));
}

// Takes trees apart from the back of destroyed_. With a budget of 256, a root with 300 childless
// children loses the last 256 in one call; the next call frees the other 44 and then the root, 45
// in all. A child too large for the rest of the budget becomes a tree of its own at the back and
// is taken apart next.
void Lifecycle::FreeDestroyed(std::size_t budget) {
    std::size_t freed = 0;
    while (!destroyed_.empty() && freed < budget) {
        SceneObject& tree = *destroyed_.back();
        if (tree.children_.empty()) {
            destroyed_.pop_back();
            ++freed;
            continue;
        }
        // Children last to first, each whole when it fits in what is left of the budget.
        std::unique_ptr<SceneObject> child = std::move(tree.children_.back());
        tree.children_.pop_back();
        std::size_t size = 0;
        child->VisitPreOrder([&size](SceneObject&) { ++size; });
        if (size <= budget - freed) {
            child.reset();
            freed += size;
        } else {
            destroyed_.push_back(std::move(child));  // split further
        }
    }
}

void Lifecycle::FreeAllDestroyed() {
    destroyed_.clear();
    destroyedThisFrame_.clear();
}

void Lifecycle::DestroyComponent(Component& component) {
    DisableComponent(component);
    if (Behaviour* b = component.AsBehaviour()) Application::Current().Routines().StopAll(b);
    if (component.awakened_) {
        component.awakened_ = false;
        component.OnDestroy();
    }
}

void Lifecycle::AddToLists(Behaviour& b) {
    for (int which = 0; which < 3; ++which) {
        if (!Overrides(b, which) || b.listIndex_[which] >= 0) continue;
        List& list = lists_[which];
        if (!list.items.empty()) {
            const Behaviour* last = list.items.back();
            // Comparing with the last entry is enough, as an earlier one added out of place has
            // already set the flag. A hole at the end has no key to compare, so it asks for a sort
            // too. Example: order 0, sequence 3 arriving after order 0, sequence 7.
            if (!last || last->ExecutionOrder() > b.ExecutionOrder() ||
                (last->ExecutionOrder() == b.ExecutionOrder() && last->enableSequence_ > b.enableSequence_))
                list.needsSort = true;
        }
        b.listIndex_[which] = static_cast<int>(list.items.size());
        list.items.push_back(&b);
    }
}

void Lifecycle::RemoveFromLists(Behaviour& b) {
    for (int which = 0; which < 3; ++which) {
        int& index = b.listIndex_[which];
        if (index < 0) continue;
        List& list = lists_[which];
        // A hole rather than an erase: the indices of the other entries, and the position of a
        // pass in progress, stay valid.
        list.items[static_cast<std::size_t>(index)] = nullptr;
        list.hasHoles = true;
        index = -1;
    }
}

void Lifecycle::Tidy(List& list, int which) {
    // Moving entries under a running pass would make it skip or repeat behaviours; RunPass calls
    // again when its loop is over.
    if (list.iterating > 0 || (!list.hasHoles && !list.needsSort)) return;
    if (list.hasHoles)
        list.items.erase(std::remove(list.items.begin(), list.items.end(), nullptr), list.items.end());
    if (list.needsSort) {
        // Enable sequences are unique, so this order is total and any sort gives the same list.
        // The keys are read once (ExecutionOrder is virtual); a level's worth of behaviours
        // joins at the end of a sorted list.
        std::vector<SortKey>& keys = sortKeys_;
        keys.clear();
        keys.reserve(list.items.size());
        for (Behaviour* b : list.items) keys.push_back({b->ExecutionOrder(), b->enableSequence_, b});
        const auto before = [](const SortKey& a, const SortKey& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        };
        // The start pass adds its behaviours already in order, so the new part is mostly a run
        // or a few: each is merged in as it comes, and only a list with many is sorted.
        auto sorted = std::is_sorted_until(keys.begin(), keys.end(), before);
        // With orders 0 5, then 1 3, then 2, the first merge gives 0 1 3 5 and the second 0 1 2 3
        // 5. Each merge can go over the sorted front again, so after four the rest is sorted as a
        // whole and merged once.
        for (int runs = 0; sorted != keys.end(); ++runs) {
            if (runs == 4) {
                std::sort(sorted, keys.end(), before);
                std::inplace_merge(keys.begin(), sorted, keys.end(), before);
                break;
            }
            const auto run = std::is_sorted_until(sorted, keys.end(), before);
            std::inplace_merge(keys.begin(), sorted, run, before);
            sorted = run;
        }
        for (std::size_t i = 0; i < keys.size(); ++i) list.items[i] = keys[i].behaviour;
    }
    // Both steps move entries, and RemoveFromLists finds an entry only by this index.
    for (std::size_t i = 0; i < list.items.size(); ++i)
        list.items[i]->listIndex_[which] = static_cast<int>(i);
    list.hasHoles = false;
    list.needsSort = false;
}

void Lifecycle::RunStartPass() {
    while (!pendingStart_.empty()) {
        std::vector<ObjectHandle> batch;
        // Start may enable further behaviours, which go into the emptied pendingStart_ and form
        // the next batch of the outer loop.
        batch.swap(pendingStart_);
        struct Item {
            ObjectHandle handle;
            int order;
        };
        std::vector<Item> items;
        items.reserve(batch.size());
        for (ObjectHandle h : batch)
            if (auto* b = Resolve<Behaviour>(h)) items.push_back({h, b->ExecutionOrder()});
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.order < b.order; });
        for (const Item& item : items) {
            Behaviour* b = Resolve<Behaviour>(item.handle);
            if (!b) continue;
            // Cleared even when the behaviour is skipped below, or its next enable would not queue
            // it.
            b->pendingStart_ = false;
            if (!b->enableDelivered_ || b->started_) continue;  // disabled since: started on its next enable
            // Set before the call: if Start disables and re-enables its behaviour, EnableComponent
            // lists it directly, and the AddToLists below leaves it alone.
            b->started_ = true;
            b->Start();
            b = Resolve<Behaviour>(item.handle);
            if (b && b->enableDelivered_) AddToLists(*b);
        }
    }
}

void Lifecycle::RunPass(Pass pass) {
    const int which = static_cast<int>(pass);
    const auto bit = static_cast<std::uint8_t>(1u << which);
    List& list = lists_[which];
    Tidy(list, which);
    ++list.iterating;
    // The size is read each round: a behaviour listed during the pass lands at the end and is
    // still visited, while one removed leaves a null that is stepped over.
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        Behaviour* b = list.items[i];
        if (!b) continue;
        switch (pass) {
            case Pass::Update:
                b->Update();
                break;
            case Pass::FixedUpdate:
                b->FixedUpdate();
                break;
            case Pass::LateUpdate:
                b->LateUpdate();
                break;
        }
        // Still here (not disabled or destroyed by the call) and only the base version ran: drop it.
        if (list.items[i] == b && !(b->overridden_ & bit)) {
            list.items[i] = nullptr;
            b->listIndex_[which] = -1;
            list.hasHoles = true;
        }
    }
    --list.iterating;
    Tidy(list, which);
}

namespace {

/// The awake behaviours active in hierarchy, in hierarchy pre-order: the receivers of the
/// application-wide call moments.
std::vector<ObjectHandle> ApplicationListeners() {
    // Handles are gathered before the first call, so listeners destroyed by an earlier one are
    // skipped and new ones are not called. A disabled behaviour is included if it is awake.
    std::vector<ObjectHandle> behaviours;
    for (Scene* scene : Application::Current().Scenes().LoadedScenes())
        for (SceneObject* root : scene->GetRootObjects())
            root->VisitPreOrder([&](SceneObject& o) {
                if (!o.activeInHierarchy()) return;
                for (const auto& c : o.components())
                    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->Awakened())
                        behaviours.push_back(b->Handle());
            });
    return behaviours;
}

}  // namespace

void Lifecycle::RunApplicationQuit() {
    for (ObjectHandle h : ApplicationListeners())
        if (auto* b = Resolve<Behaviour>(h)) b->OnApplicationQuit();
}

void Lifecycle::RunApplicationFocus(bool hasFocus) {
    for (ObjectHandle h : ApplicationListeners())
        if (auto* b = Resolve<Behaviour>(h)) b->OnApplicationFocus(hasFocus);
}

void Lifecycle::RunApplicationPause(bool pauseStatus) {
    for (ObjectHandle h : ApplicationListeners())
        if (auto* b = Resolve<Behaviour>(h)) b->OnApplicationPause(pauseStatus);
}

void Lifecycle::QueueDestroy(Object& object, double dueTime) {
    destroyQueue_.push_back({object.Handle(), dueTime});
}

void Lifecycle::FlushDestroyQueue(double now) {
    std::vector<DestroyEntry> later;
    // Destroys queued by OnDestroy during the flush run in the same flush.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        // A copy, since the destroy below can queue more and move the vector's storage.
        DestroyEntry entry = destroyQueue_[i];
        if (entry.dueTime > now) {
            later.push_back(entry);
            continue;
        }
        // An object queued twice, or destroyed since, no longer resolves and is passed over.
        if (Object* object = ObjectTable::Resolve(entry.handle)) Object::DestroyImmediate(object);
    }
    destroyQueue_ = std::move(later);
    // Runs before this frame's trees are moved over, so those wait until the next flush and their
    // cost does not fall in the frame that destroyed them.
    FreeDestroyed(kDestroyedFreedPerFrame);
    for (auto& tree : destroyedThisFrame_) destroyed_.push_back(std::move(tree));
    destroyedThisFrame_.clear();
}

}  // namespace engine
