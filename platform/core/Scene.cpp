#include "platform/core/Scene.h"

#include "platform/core/Application.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

/// glibc keeps small freed blocks in its fast bins and merges them all at the next allocation of a
/// kilobyte or more: after a scene's worth of frees, a walk over tens of thousands of blocks. One
/// such allocation here does that walk at the scene change instead of in the new scene's first
/// frame (with another allocator it is a plain allocation and free).
void MergeFreedBlocks() {
    void* volatile block = std::malloc(4096);  // volatile: the pair must not be optimised away
    std::free(block);
}

}  // namespace

Scene::Scene(std::string name, int buildIndex, bool live)
    : name_(std::move(name)), buildIndex_(buildIndex), live_(live) {}

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& r : roots_) roots.push_back(r.get());
    return roots;
}

SceneObject* Scene::AddRoot(std::unique_ptr<SceneObject> object) {
    SceneObject* raw = object.get();
    InsertRoot(std::move(object));
    if (live_ && raw->activeSelf() && Application::HasCurrent())
        Application::Current().Calls().Activate(*raw);
    return raw;
}

SceneObject* Scene::CreateRoot(std::string name) {
    return AddRoot(SceneObject::CreateDetached(std::move(name)));
}

void Scene::InsertRoot(std::unique_ptr<SceneObject> object) {
    object->parent_ = nullptr;
    object->SetSceneRecursive(this);
    object->GetTransform().MarkMoved();
    roots_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::GoLive() {
    live_ = true;
    if (!Application::HasCurrent()) return;
    std::vector<ObjectHandle> roots;
    for (const auto& r : roots_) roots.push_back(r->Handle());
    for (ObjectHandle h : roots)
        if (auto* root = static_cast<SceneObject*>(ObjectTable::Resolve(h)); root && root->activeSelf())
            Application::Current().Calls().Activate(*root);
}

void Scene::DestroyAllObjects() {
    std::vector<ObjectHandle> roots;
    for (const auto& r : roots_) roots.push_back(r->Handle());
    for (ObjectHandle h : roots) Object::DestroyImmediate(ObjectTable::Resolve(h));
    roots_.clear();
    // A scene change is a loading moment: its memory is given back now, not in the new scene's
    // first frames, which have the most to do.
    if (Application::HasCurrent()) Application::Current().Calls().FreeAllDestroyed();
    MergeFreedBlocks();
}

}  // namespace engine
