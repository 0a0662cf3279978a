/*
 * Builds the tree of scene objects and moves ownership through it: a parent holds its children, a
 * scene its roots. An object starts detached and silent; once it is linked under a live scene, the
 * functions here ask the application's Lifecycle to wake it. To move, an object leaves its owner
 * through DetachFromParent() as a unique_ptr and goes into AddChild() or Scene::InsertRoot(). The
 * searches walk the loaded scenes parents first and match active objects only.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>

namespace engine {

const TypeInfo& SceneObject::StaticType() {
    static const TypeInfo& info = []() -> const TypeInfo& {
        TypeInfo& t = TypeRegistry::DeclareRoot("engine.SceneObject", "SceneObject", &Object::StaticType());
        // Content may bind a scene object's own switch, e.g. a button that hides a panel.
        t.AddMethod(MethodInfo{"SetActive", 1, [](Object& o, const MethodArgument& a) {
                                   // An argument that holds no bool counts as true.
                                   const bool* b = std::get_if<bool>(&a);
                                   static_cast<SceneObject&>(o).SetActive(b ? *b : true);
                               }});
        return t;
    }();
    return info;
}
const TypeInfo& SceneObject::GetType() const {
    return StaticType();
}

SceneObject::SceneObject(std::string name, Scene* scene) : scene_(scene) {
    Object::SetName(std::move(name));
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->owner_ = this;
    // Room for one more: most objects get a component next, and growing from one would copy.
    components_.reserve(2);
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    children_.clear();  // children before their parent's components
    components_.clear();
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name), nullptr));
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    auto object = CreateDetached(std::move(name));
    SceneObject* raw = object.get();
    if (parent) {
        SceneObject& parentObject = parent->GetSceneObject();
        parentObject.AddChild(std::move(object));
        // Linking comes first, since IsLive() reads the scene that AddChild() handed down. Under
        // an inactive parent the object stays asleep; AddRoot() below makes its own decision for a
        // root.
        if (parentObject.activeInHierarchy_ && raw->IsLive()) Application::Current().Calls().Activate(*raw);
    } else {
        Application::Current().Scenes().GetActiveScene().AddRoot(std::move(object));
    }
    return raw;
}

bool SceneObject::IsLive() const {
    return scene_ && scene_->IsLive();
}

void SceneObject::SetLayer(int layer) {
    const int clamped = std::clamp(layer, 0, 31);
    // Counts real changes only: layer 40 becomes 31, and on an object already at 31 the counter
    // stands still.
    if (clamped != layer_) ++layerChanges_;
    layer_ = clamped;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Recorded even when nothing can be called yet: Scene::GoLive() reads it for the roots.
    activeSelf_ = active;
    if (!IsLive()) return;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    // Under an inactive parent the object is inactive either way, so there is nothing to call.
    if (!parentActive) return;
    Lifecycle& calls = Application::Current().Calls();
    if (active)
        calls.Activate(*this);
    else
        calls.Deactivate(*this);
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Object> created = type.Create();
    auto* component = dynamic_cast<Component*>(created.get());
    // The constructor has already made the object's Transform, so a second is refused; `created`
    // still owns the rejected object and deletes it.
    if (!component || dynamic_cast<Transform*>(component)) return nullptr;
    created.release();
    Attach(std::unique_ptr<Component>(component));
    return component;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    // Owner and list entry are set by now, so code run by this call finds its object and the
    // components beside it.
    if (IsLive() && activeInHierarchy_) Application::Current().Calls().EnableComponent(*raw);
}

void SceneObject::AttachDormant(std::unique_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(std::move(component));
}

void SceneObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    if (Application::HasCurrent()) Application::Current().Calls().DestroyComponent(*component);
    // The destroy step may have added or removed components: find it again.
    it = std::find_if(components_.begin(), components_.end(),
                      [&](const auto& c) { return c.get() == component; });
    if (it != components_.end()) components_.erase(it);
}

std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
        // Taken out before the erase, which would otherwise delete this object. `scene_` keeps its
        // value until the new owner sets it.
        std::unique_ptr<SceneObject> owned = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
        return owned;
    }
    return scene_ ? scene_->TakeRoot(this) : nullptr;
}

void SceneObject::AddChild(std::unique_ptr<SceneObject> child, int index) {
    child->parent_ = this;
    child->SetSceneRecursive(scene_);
    SceneObject* raw = child.get();
    // With three children, 0 to 3 insert (3 at the end), while 4 and the default -1 append.
    if (index < 0 || index > static_cast<int>(children_.size()))
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
    raw->GetTransform().MarkMoved();  // its world pose now follows this object
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    // Each object holds its own scene pointer and IsLive() reads it, so the whole subtree has to
    // be told.
    VisitPreOrder([scene](SceneObject& o) { o.scene_ = scene; });
}

void SceneObject::DestroyNow() {
    if (destroying_) return;
    if (Application::HasCurrent()) {
        Application::Current().Calls().DestroyObjectTree(*this);
    } else {
        destroying_ = true;
        DetachFromParent();  // the returned owner deletes this object
    }
}

namespace {
template <typename F>
void VisitLoaded(F&& visit) {
    if (!Application::HasCurrent()) return;
    Application::Current().Scenes().VisitLoadedScenes([&](const Scene& scene) {
        // `visit` returns false to stop; that ends the walk in this scene and, passed on, in the
        // ones after it.
        for (std::size_t i = 0; i < scene.rootCount(); ++i)
            if (!scene.RootAt(i)->VisitPreOrderUntil(visit)) return false;
        return true;
    });
}
}  // namespace

SceneObject* SceneObject::FindWithTag(const std::string& tag) {
    SceneObject* found = nullptr;
    VisitLoaded([&](SceneObject& o) {
        if (o.activeInHierarchy() && o.tag_ == tag) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<SceneObject*> SceneObject::FindObjectsWithTag(const std::string& tag) {
    std::vector<SceneObject*> found;
    VisitLoaded([&](SceneObject& o) {
        if (o.activeInHierarchy() && o.tag_ == tag) found.push_back(&o);
        return true;
    });
    return found;
}

SceneObject* SceneObject::Find(const std::string& name) {
    SceneObject* found = nullptr;
    VisitLoaded([&](SceneObject& o) {
        // Compares the whole name; a slash has no meaning here, unlike in Transform::Find().
        if (o.activeInHierarchy() && o.Name() == name) found = &o;
        return found == nullptr;
    });
    return found;
}

void SceneObject::DontDestroyOnLoad(SceneObject* object) {
    if (!object || !Application::HasCurrent()) return;
    // The whole tree moves, as a scene owns nothing but roots.
    SceneObject* root = object;
    while (root->parent_) root = root->parent_;
    Scene& persistent = Application::Current().Scenes().PersistentScene();
    if (root->scene_ == &persistent) return;
    std::unique_ptr<SceneObject> owned = root->DetachFromParent();
    // InsertRoot() rather than AddRoot(): the object keeps the state it has, and one already awake
    // is not activated a second time.
    if (owned) persistent.InsertRoot(std::move(owned));
}

}  // namespace engine
