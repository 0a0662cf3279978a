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

std::vector<ObjectHandle> ComponentHandles(const SceneObject& object) {
    std::vector<ObjectHandle> handles;
    handles.reserve(object.components().size());
    for (const auto& c : object.components()) handles.push_back(c->Handle());
    return handles;
}

}  // namespace

bool Lifecycle::Overrides(const Behaviour& b, int which) {
    return (b.overridden_ & (1u << which)) != 0;
}

void Lifecycle::Activate(SceneObject& root) {
    // Mark first, so every enable step sees the final activeInHierarchy of the whole tree.
    std::vector<ObjectHandle> objects;
    auto mark = [&objects](auto& self, SceneObject& o) -> void {
        if (!o.activeSelf_ || o.activeInHierarchy_) return;
        o.activeInHierarchy_ = true;
        objects.push_back(o.Handle());
        for (std::size_t i = 0; i < o.children_.size(); ++i) self(self, *o.children_[i]);
    };
    mark(mark, root);
    for (ObjectHandle h : objects) {
        SceneObject* object = Resolve<SceneObject>(h);
        if (!object || !object->activeInHierarchy_) continue;
        for (ObjectHandle ch : ComponentHandles(*object))
            if (Component* c = Resolve<Component>(ch)) EnableComponent(*c);
    }
}

void Lifecycle::Deactivate(SceneObject& root) {
    std::vector<ObjectHandle> objects;
    auto mark = [&objects](auto& self, SceneObject& o) -> void {
        if (!o.activeInHierarchy_) return;
        o.activeInHierarchy_ = false;
        objects.push_back(o.Handle());
        for (std::size_t i = 0; i < o.children_.size(); ++i) self(self, *o.children_[i]);
    };
    mark(mark, root);
    RoutineScheduler& routines = Application::Current().Routines();
    for (ObjectHandle h : objects) {
        SceneObject* object = Resolve<SceneObject>(h);
        if (!object) continue;
        for (ObjectHandle ch : ComponentHandles(*object)) {
            Component* c = Resolve<Component>(ch);
            if (!c) continue;
            DisableComponent(*c);
            if (Behaviour* b = c->AsBehaviour()) routines.StopAll(b);
        }
    }
}

void Lifecycle::EnableComponent(Component& component) {
    SceneObject& object = *component.owner_;
    if (!object.IsLive() || !object.activeInHierarchy_ || object.destroying_) return;
    const ObjectHandle handle = component.Handle();
    if (!component.awakened_) {
        component.awakened_ = true;
        component.Awake();
        if (!ObjectTable::Resolve(handle)) return;  // destroyed itself while waking
    }
    if (!component.EnabledSelf() || component.enableDelivered_ || !component.owner_->activeInHierarchy_)
        return;
    component.enableDelivered_ = true;
    if (Behaviour* b = component.AsBehaviour()) {
        if (b->enableSequence_ == 0) b->enableSequence_ = ++enableCounter_;
        if (b->started_) {
            AddToLists(*b);
        } else if (!b->pendingStart_) {
            b->pendingStart_ = true;
            pendingStart_.push_back(handle);
        }
    }
    component.OnEnable();
}

void Lifecycle::DisableComponent(Component& component) {
    if (!component.enableDelivered_) return;
    component.enableDelivered_ = false;
    if (Behaviour* b = component.AsBehaviour()) RemoveFromLists(*b);
    component.OnDisable();
}

void Lifecycle::DestroyObjectTree(SceneObject& root) {
    if (root.destroying_) return;
    const ObjectHandle rootHandle = root.Handle();
    std::vector<ObjectHandle> objects;
    root.VisitPreOrder([&](SceneObject& o) {
        if (o.destroying_) return;
        o.destroying_ = true;
        objects.push_back(o.Handle());
    });
    RoutineScheduler& routines = Application::Current().Routines();
    // Disable pass over the whole tree, then the destroy pass.
    for (ObjectHandle h : objects) {
        SceneObject* o = Resolve<SceneObject>(h);
        if (!o) continue;
        for (ObjectHandle ch : ComponentHandles(*o)) {
            Component* c = Resolve<Component>(ch);
            if (!c) continue;
            DisableComponent(*c);
            if (Behaviour* b = c->AsBehaviour()) routines.StopAll(b);
        }
        o->activeInHierarchy_ = false;
    }
    for (ObjectHandle h : objects) {
        SceneObject* o = Resolve<SceneObject>(h);
        if (!o) continue;
        for (ObjectHandle ch : ComponentHandles(*o)) {
            Component* c = Resolve<Component>(ch);
            if (c && c->awakened_) {
                c->awakened_ = false;
                c->OnDestroy();
            }
        }
    }
    if (SceneObject* stillThere = Resolve<SceneObject>(rootHandle)) {
        std::unique_ptr<SceneObject> owned = stillThere->DetachFromParent();
        owned.reset();
    }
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
        list.items[static_cast<std::size_t>(index)] = nullptr;
        list.hasHoles = true;
        index = -1;
    }
}

void Lifecycle::Tidy(List& list, int which) {
    if (list.iterating > 0 || (!list.hasHoles && !list.needsSort)) return;
    if (list.hasHoles)
        list.items.erase(std::remove(list.items.begin(), list.items.end(), nullptr), list.items.end());
    if (list.needsSort)
        std::stable_sort(list.items.begin(), list.items.end(), [](const Behaviour* a, const Behaviour* b) {
            if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
            return a->enableSequence_ < b->enableSequence_;
        });
    for (std::size_t i = 0; i < list.items.size(); ++i)
        list.items[i]->listIndex_[which] = static_cast<int>(i);
    list.hasHoles = false;
    list.needsSort = false;
}

void Lifecycle::RunStartPass() {
    while (!pendingStart_.empty()) {
        std::vector<ObjectHandle> batch;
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
            b->pendingStart_ = false;
            if (!b->enableDelivered_ || b->started_) continue;  // disabled since: started on its next enable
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
        DestroyEntry entry = destroyQueue_[i];
        if (entry.dueTime > now) {
            later.push_back(entry);
            continue;
        }
        if (Object* object = ObjectTable::Resolve(entry.handle)) Object::DestroyImmediate(object);
    }
    destroyQueue_ = std::move(later);
}

}  // namespace engine
