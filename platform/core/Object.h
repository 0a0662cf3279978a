#pragma once
// Base of everything the engine names and destroys: scene objects, components, data assets.

#include "platform/core/ObjectTable.h"

#include <string>

namespace engine {

class TypeInfo;
class SceneObject;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    /// Unique for the run; never reused.
    int GetInstanceID() const { return instanceId_; }
    ObjectHandle Handle() const { return handle_; }
    /// The registered type (falls back to the nearest registered base).
    virtual const TypeInfo& GetType() const;
    static const TypeInfo& StaticType();

    /// True once Destroy has been asked for (the object lives on until the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested_; }

    /// Destroys at the end of the frame (or after `delaySeconds` of game time). A second call is harmless.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    /// Destroys at once: disable and destroy steps run before this returns.
    static void DestroyImmediate(Object* object);

protected:
    /// Runs the destruction of this kind of object; called by Destroy/DestroyImmediate.
    virtual void DestroyNow() = 0;

private:
    std::string name_;
    ObjectHandle handle_;
    int instanceId_;
    bool destroyRequested_ = false;
};

}  // namespace engine
