#pragma once
// A scene owns its root scene objects. Only live scenes deliver call moments; the template
// store and a scene still loading are not live.

#include "platform/core/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return live_; }
    bool IsLive() const { return live_; }
    std::vector<SceneObject*> GetRootObjects() const;
    std::size_t rootCount() const { return roots_.size(); }
    /// The root at `index` (below rootCount()), as GetRootObjects() lists it.
    SceneObject* RootAt(std::size_t index) const { return roots_[index].get(); }

    /// Creates an empty root object in this scene (it wakes only if the scene is live).
    SceneObject* CreateRoot(std::string name);
    /// Places an object built detached as a root of this scene; goes live if the scene is live.
    SceneObject* AddRoot(std::unique_ptr<SceneObject> object);
    /// Destroys every root object at once (disable and destroy steps run).
    void DestroyAllObjects();

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class ObjectCloner;
    friend class Transform;
    std::unique_ptr<SceneObject> TakeRoot(SceneObject* object);
    void InsertRoot(std::unique_ptr<SceneObject> object);
    void GoLive();

    std::string name_;
    int buildIndex_;
    bool live_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
