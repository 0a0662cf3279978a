/*
 * Turns a parsed content document into trees of detached scene objects. BuildObjects walks the
 * "objects" array once, in order: an entry is created, given its attributes and components, then
 * handed to its parent or to the list of roots, while ReadFields fills a component through its
 * type's field table. The LoadContext passed along collects the JSON path for errors, the ids
 * defined so far and the references still waiting for a target; those are resolved after the last
 * entry. The code counts on ctx.Fail not returning, since the lines after a check use the value
 * just checked.
 */
#include "platform/content/ContentLoader.h"

#include "platform/content/JsonCodecs.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

#include <unordered_map>

namespace engine {

using json = nlohmann::json;

namespace {

// A missing key and an explicit null both give the fallback, so "tag": null loads as "Untagged". A
// value of the wrong type still fails, with the key in the path.
template <typename T>
T Optional(const json& o, const char* key, T fallback, LoadContext& ctx) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    LoadContext::Scope scope(ctx, key);
    T value = fallback;
    ReadValue(*it, value, ctx);
    return value;
}

}  // namespace

// The JSON keys drive the loop, not the type's fields: a field the content leaves out keeps the
// value it was constructed with.
void ContentLoader::ReadFields(Object& object, const json& fields, LoadContext& ctx) {
    if (!fields.is_object())
        ctx.Fail("expected an object of fields, found " + std::string(fields.type_name()));
    const TypeInfo& type = object.GetType();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        LoadContext::Scope scope(ctx, it.key());
        const FieldInfo* field = type.FindField(it.key());
        // A field without kSerialize is reported just like one that does not exist, so content
        // cannot set it.
        if (!field || !(field->flags & kSerialize))
            ctx.Fail("unknown field \"" + it.key() + "\" of " + type.fullName());
        field->Read(object, it.value(), ctx);
    }
}

std::vector<std::unique_ptr<SceneObject>> ContentLoader::BuildObjects(const json& document,
                                                                      LoadContext& ctx) {
    if (!document.is_object()) ctx.Fail("expected an object, found " + std::string(document.type_name()));
    auto objectsIt = document.find("objects");
    if (objectsIt == document.end() || !objectsIt->is_array()) ctx.Fail("expected an array \"objects\"");
    LoadContext::Scope objectsScope(ctx, "objects");

    std::vector<std::unique_ptr<SceneObject>> roots;
    // Non-owning: the objects belong to `roots` or to their parents. Moving a unique_ptr leaves
    // the object where it is, so these pointers stay good.
    std::unordered_map<long long, SceneObject*> byId;
    for (std::size_t i = 0; i < objectsIt->size(); ++i) {
        const json& o = (*objectsIt)[i];
        LoadContext::Scope objectScope(ctx, std::to_string(i));
        if (!o.is_object()) ctx.Fail("expected an object, found " + std::string(o.type_name()));
        auto object = SceneObject::CreateDetached(Optional<std::string>(o, "name", "Object", ctx));
        SceneObject* raw = object.get();
        if (auto idIt = o.find("id"); idIt != o.end()) {
            LoadContext::Scope scope(ctx, "id");
            if (!idIt->is_number_integer()) ctx.Fail("expected an integer id");
            ctx.DefineId(idIt->get<long long>(), raw);
            byId[idIt->get<long long>()] = raw;
        }
        raw->SetTag(Optional<std::string>(o, "tag", "Untagged", ctx));
        raw->SetLayer(Optional<int>(o, "layer", 0, ctx));
        raw->activeSelf_ = Optional<bool>(o, "active", true, ctx);
        Transform& t = raw->GetTransform();
        t.SetLocalPosition(Optional<glm::vec3>(o, "position", glm::vec3(0.0f), ctx));
        t.SetLocalRotation(Optional<glm::quat>(o, "rotation", glm::quat(1, 0, 0, 0), ctx));
        t.SetLocalScale(Optional<glm::vec3>(o, "scale", glm::vec3(1.0f), ctx));

        if (auto compsIt = o.find("components"); compsIt != o.end()) {
            LoadContext::Scope compsScope(ctx, "components");
            if (!compsIt->is_array()) ctx.Fail("expected an array of components");
            for (std::size_t c = 0; c < compsIt->size(); ++c) {
                const json& cj = (*compsIt)[c];
                LoadContext::Scope compScope(ctx, std::to_string(c));
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                    ctx.Fail("expected a component with a \"type\"");
                const std::string typeName = cj["type"].get<std::string>();
                const TypeInfo* type = TypeRegistry::Find(typeName);
                if (!type) ctx.Fail("unknown component type \"" + typeName + "\"");
                std::unique_ptr<Object> created = type->Create();
                auto* component = dynamic_cast<Component*>(created.get());
                // The object has its Transform from creation, set from the entry's own keys above,
                // so content may not add a second one.
                if (!component || dynamic_cast<Transform*>(component))
                    ctx.Fail("\"" + typeName + "\" is not a component that can be added");
                // Ownership moves from the Object pointer to a Component pointer. It is released
                // after the check, so a rejected object is still deleted when Fail throws.
                created.release();
                std::unique_ptr<Component> owned(component);
                if (auto idIt = cj.find("id"); idIt != cj.end()) {
                    LoadContext::Scope scope(ctx, "id");
                    if (!idIt->is_number_integer()) ctx.Fail("expected an integer id");
                    // Components share the id table that references use but are not entered in
                    // byId, so a component's id cannot serve as a parent.
                    ctx.DefineId(idIt->get<long long>(), component);
                }
                if (auto* behaviour = dynamic_cast<Behaviour*>(component))
                    behaviour->enabled_ = Optional<bool>(cj, "enabled", true, ctx);
                if (auto fieldsIt = cj.find("fields"); fieldsIt != cj.end()) {
                    LoadContext::Scope scope(ctx, "fields");
                    ReadFields(*component, *fieldsIt, ctx);
                }
                raw->AttachDormant(std::move(owned));
            }
        }

        auto parentIt = o.find("parent");
        if (parentIt == o.end() || parentIt->is_null()) {
            roots.push_back(std::move(object));
        } else {
            LoadContext::Scope scope(ctx, "parent");
            if (!parentIt->is_number_integer()) ctx.Fail("expected the parent's id or null");
            auto p = byId.find(parentIt->get<long long>());
            // byId holds the entries read so far: with parent 5 on entry 0 and id 5 on entry 1,
            // the lookup fails here.
            if (p == byId.end())
                ctx.Fail("parent " + parentIt->dump() + " must be listed before its children");
            p->second->AddChild(std::move(object));
        }
    }
    // Has to wait for the whole loop, because a reference may name an object listed later. If it
    // throws, `roots` frees what was built.
    ctx.ResolveDeferred();
    return roots;
}

}  // namespace engine
