#pragma once
// Run-time description of a registered type: its name, base, factory, serialized fields and
// bindable methods. One registry serves loading, template cloning, the tuning editor, bound
// callbacks and by-name handlers.

#include "platform/core/ObjectTable.h"
#include "platform/core/ValueCodec.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Object;
class LoadContext;
class RemapContext;

enum FieldFlags : std::uint32_t {
    kSerialize = 1u << 0,  // read from and written to content
    kEditor = 1u << 1,     // shown by the tuning editor
    kObjectRef = 1u << 2,  // holds references into the scene (remapped when cloning)
    kDefaultFieldFlags = kSerialize | kEditor,
};

/// Reaches one registered member of an object: its address, and a plain copy between two objects.
class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    virtual void* Address(Object& owner) const = 0;
    virtual const void* Address(const Object& owner) const = 0;
    virtual void Copy(Object& destination, const Object& source) const = 0;
};

/// A serialized field: its member and the codec of its type.
struct FieldInfo {
    std::string name;
    std::uint32_t flags = kDefaultFieldFlags;
    const ValueCodec* codec = nullptr;
    std::unique_ptr<const FieldAccess> access;

    void Read(Object& object, const json& j, LoadContext& ctx) const {
        codec->Read(j, access->Address(object), ctx);
    }
    json Write(const Object& object) const;
    void Copy(Object& destination, const Object& source) const { access->Copy(destination, source); }
    /// Whether the field can hold references that a clone must rewrite (Remap).
    bool HoldsReferences() const { return codec->HoldsReferences(); }
    void Remap(Object& object, const RemapContext& map) const { codec->Remap(access->Address(object), map); }
};

/// The payload a bound method receives.
using MethodArgument = std::variant<std::monostate, bool, int, float, std::string, ObjectHandle>;

struct MethodInfo {
    std::string name;
    int arity = 0;  // 0 or 1
    std::function<void(Object&, const MethodArgument&)> invoke;
};

enum class TypeKind { Object, SceneObject, Component, DataAsset };

class TypeInfo {
public:
    TypeInfo(std::string fullName, std::string shortName, const TypeInfo* base);

    /// Namespace-qualified with dots, e.g. "ZarvoGame.Managers.GameManager".
    const std::string& fullName() const { return fullName_; }
    /// The class name alone, e.g. "GameManager".
    const std::string& shortName() const { return shortName_; }
    const TypeInfo* base() const { return base_; }
    bool IsA(const TypeInfo& other) const;
    bool CanCreate() const { return static_cast<bool>(factory_); }
    std::unique_ptr<Object> Create() const;

    /// Fields of the bases first, then this type's, in registration order.
    const std::vector<const FieldInfo*>& AllFields() const;
    const FieldInfo* FindField(const std::string& name) const;
    /// Looks the method up on this type, then on each base.
    const MethodInfo* FindMethod(const std::string& name) const;
    const std::vector<MethodInfo>& OwnMethods() const { return methods_; }

    void SetFactory(std::function<std::unique_ptr<Object>()> factory) { factory_ = std::move(factory); }
    void AddField(FieldInfo field);
    void AddMethod(MethodInfo method);

private:
    std::string fullName_;
    std::string shortName_;
    const TypeInfo* base_;
    std::function<std::unique_ptr<Object>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    mutable std::vector<const FieldInfo*> allFields_;
    mutable bool allFieldsBuilt_ = false;
};

}  // namespace engine
