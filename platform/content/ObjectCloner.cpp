/*
 * Deep-copies a scene object tree, places the copy in a scene, and finds templates that refer back
 * to themselves. Clone works in two passes: CopyTree builds the whole tree while noting old-to-new
 * pairs and reference fields, then those fields are remapped to the copies. Place attaches the
 * finished tree, sets its pose and only then activates it. The cycle search walks template
 * references depth first and returns a ready error line, or an empty string when there is no
 * cycle.
 */
#include "platform/content/ObjectCloner.h"

#include "platform/base/Log.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/LoadContext.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfo.h"
#include "platform/storage/BoundedJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {
namespace {

/// The first reference from the objects of one template to another template.
struct TemplateReference {
    const ObjectTemplate* target;
    const SceneObject* object;
    const Component* component;
    const FieldInfo* field;
};

/// Every template the objects under `object` refer to, once each, with its first reference.
void ListTemplateReferences(const SceneObject& object, RemapContext& visit, TemplateReference& at,
                            std::vector<TemplateReference>& out) {
    const auto& components = object.components();
    for (std::size_t i = 1; i < components.size(); ++i) {  // [0] is the transform
        Component& component = *components[i];
        for (const FieldInfo* field : component.GetType().AllFields()) {
            if (!field->HoldsReferences()) continue;
            // The visitor receives only the target, so the place is written here before Remap
            // calls it. The target stays null until the visitor recognises a template.
            at = {nullptr, &object, &component, field};
            field->Remap(component, visit);
        }
    }
    for (const auto& child : object.children()) ListTemplateReferences(*child, visit, at, out);
}

// The result follows walk order: an object's components first, then its children. The first field
// that names a template is therefore the one reported.
std::vector<TemplateReference> TemplateReferences(const SceneObject& root) {
    std::vector<TemplateReference> out;
    TemplateReference at{};
    RemapContext visit;  // nothing added: the remap only lists, it changes no reference
    visit.SetVisitor([&](Object* target) {
        // The class is final: its exact type answers, without a dynamic_cast per reference.
        if (!target || typeid(*target) != typeid(ObjectTemplate)) return;
        const auto* tpl = static_cast<const ObjectTemplate*>(target);
        for (const TemplateReference& seen : out)
            if (seen.target == tpl) return;
        at.target = tpl;
        out.push_back(at);
    });
    ListTemplateReferences(root, visit, at, out);
    return out;
}

/// Whether `document` holds {"asset": `asset`}; `path` then ends with the JSON path of the first.
bool FindAsset(const nlohmann::json& document, const std::string& asset, std::string& path) {
    // Only an object with "asset" as its sole key counts as a reference. One with more keys is
    // searched like any other object.
    if (document.is_object() && document.size() == 1 && document.contains("asset") &&
        document["asset"] == asset)
        return true;
    // Each failed branch cuts the path back to this length: from "/objects/2" it tries
    // "/objects/2/name", then returns to 10 characters. A hit returns without cutting, which
    // leaves the full path for the caller.
    const std::size_t keep = path.size();
    if (document.is_object()) {
        for (auto it = document.begin(); it != document.end(); ++it) {
            path.append("/").append(it.key());
            if (FindAsset(*it, asset, path)) return true;
            path.resize(keep);
        }
    } else if (document.is_array()) {
        for (std::size_t i = 0; i < document.size(); ++i) {
            path.append("/").append(std::to_string(i));
            if (FindAsset(document[i], asset, path)) return true;
            path.resize(keep);
        }
    }
    return false;
}

/// The line for a reference of `holder` back to `target`: the holder's file and the JSON path
/// of the reference when the file shows it, the object and field otherwise.
std::string CycleLine(const ObjectTemplate& holder, const TemplateReference& reference) {
    const std::string file =
        (std::filesystem::path(AssetDatabase::Root()) / (holder.assetPath() + ".json")).string();
    std::string path;
    // A template without an asset path has no file to search, or no name to search for, so the
    // message falls back to object and field.
    if (!holder.assetPath().empty() && !reference.target->assetPath().empty()) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json document;
        std::string error;
        JsonBounds bounds;
        bounds.maxBytes = JsonBounds::kContentBytes;
        if (in && ParseBoundedJson(text.str(), document, error, bounds) == JsonRead::Parsed &&
            !FindAsset(document, reference.target->assetPath(), path))
            path.clear();
    }
    const std::string target =
        reference.target->assetPath().empty() ? reference.target->Name() : reference.target->assetPath();
    if (path.empty())
        return "Content error in template " + holder.Name() + " at " + reference.object->Name() + " " +
               reference.component->GetType().shortName() + "." + reference.field->name +
               ": it refers back to " + target + ", which is being copied; the copy is refused";
    return "Content error in " + file + " at " + path + ": it refers back to " + target +
           ", which is being copied; the copy is refused";
}

/// Depth first through the templates `tpl` refers to; `copying` holds the chain being walked.
std::string FindCycleFrom(const ObjectTemplate& tpl, std::vector<const ObjectTemplate*>& copying,
                          std::vector<const ObjectTemplate*>& cleared) {
    // A template without a root refers to nothing, so it cannot be part of a cycle.
    if (!tpl.root()) return {};
    copying.push_back(&tpl);
    for (const TemplateReference& reference : TemplateReferences(*tpl.root())) {
        // The template itself is already in the chain, so a direct self-reference is caught too.
        // If A refers to B and B back to A, the chain is A, B and the line names B as the holder
        // and A as the target.
        if (std::find(copying.begin(), copying.end(), reference.target) != copying.end())
            return CycleLine(tpl, reference);
        // If A refers to B and C, and both refer to D, D is walked under B and skipped under C.
        if (std::find(cleared.begin(), cleared.end(), reference.target) != cleared.end()) continue;
        std::string line = FindCycleFrom(*reference.target, copying, cleared);
        if (!line.empty()) return line;
    }
    // Leaving the chain is what separates sharing from a cycle: if D stayed in it after B, the
    // reference from C to D would be taken for a loop.
    copying.pop_back();
    cleared.push_back(&tpl);
    return {};
}

/// The remap entries a copy of `object` makes: the object and each of its components.
std::size_t CountEntries(const SceneObject& object) {
    // The transform is among the components, so an object with a transform and two others counts
    // 4. Components that CopyTree leaves out are counted as well, which only reserves a little
    // more.
    std::size_t count = 1 + object.components().size();
    for (const auto& child : object.children()) count += CountEntries(*child);
    return count;
}

}  // namespace

std::string ObjectCloner::FindTemplateCycle(const ObjectTemplate& tpl) {
    std::vector<const ObjectTemplate*> copying, cleared;
    return FindCycleFrom(tpl, copying, cleared);
}

// Shared by the whole recursion of one Clone. The component pointers are not owned; they stay
// valid because the copied tree holds the components.
struct ObjectCloner::CloneState {
    RemapContext map;
    /// The copies' fields that may refer inside the original, rewritten once all is copied.
    std::vector<std::pair<Component*, const FieldInfo*>> references;
};

std::unique_ptr<SceneObject> ObjectCloner::CopyTree(const SceneObject& original, CloneState& state) {
    auto copy = SceneObject::CreateDetached(original.Name());
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    // An inactive original gives an inactive copy, and Place reads this flag before activating.
    copy->activeSelf_ = original.activeSelf();
    const Transform& from = original.GetTransform();
    Transform& to = copy->GetTransform();
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    // The transform is paired separately because the component loop skips it; without its pair, a
    // field referring to a transform in the tree would keep pointing at the original's.
    state.map.Add(&original, copy.get());
    state.map.Add(&from, &to);

    const auto& components = original.components();
    for (std::size_t i = 1; i < components.size(); ++i) {  // [0] is the transform
        const Component& source = *components[i];
        const TypeInfo& type = source.GetType();
        std::unique_ptr<Object> created = type.Create();
        // The exact types are compared because Create builds what the type info describes, which
        // need not be the source's own class. A component left out gets no pair, so Map answers
        // with the original for it.
        if (!created || typeid(*created) != typeid(source)) {
            Log::Error("Component of type {} on '{}' is not registered for copying and was left out",
                       typeid(source).name(), original.Name());
            continue;
        }
        auto* component = static_cast<Component*>(created.get());
        for (const FieldInfo* field : type.AllFields()) {
            field->Copy(*component, source);
            // The target may come later in the walk and have no copy yet, so the field is only
            // noted here and Clone rewrites it.
            if (field->HoldsReferences()) state.references.emplace_back(component, field);
        }
        // The class's remembered answer, which the component's waking asks for again.
        if (Behaviour* b = component->AsBehaviour())
            b->enabled_ = static_cast<const Behaviour&>(source).enabled();
        state.map.Add(&source, component);
        // Ownership passes to the copy, while the raw pointer already noted in the state keeps
        // pointing at the same component.
        copy->AttachDormant(std::unique_ptr<Component>(static_cast<Component*>(created.release())));
    }
    for (const auto& child : original.children()) copy->AddChild(CopyTree(*child, state));
    return copy;
}

std::unique_ptr<SceneObject> ObjectCloner::Clone(const SceneObject& original) {
    CloneState state;
    state.map.Reserve(CountEntries(original));
    auto copy = CopyTree(original, state);
    // With all pairs known, a child's reference to the root becomes one to the copied root, while
    // a reference to something outside the tree, such as an asset, stays as it was.
    for (const auto& [component, field] : state.references) field->Remap(*component, state.map);
    return copy;
}

// The copy goes under the parent when there is one, otherwise among the roots of the active scene.
// A null position or rotation keeps the value copied from the original.
SceneObject* ObjectCloner::Place(std::unique_ptr<SceneObject> copy, Transform* parent,
                                 const glm::vec3* position, const glm::quat* rotation) {
    SceneObject* raw = copy.get();
    // Activation can run code that destroys the object, so the result is looked up through this
    // handle at the end instead of returning the raw pointer.
    const ObjectHandle handle = raw->Handle();
    Scene& scene = parent && parent->GetSceneObject().scene()
                       ? *parent->GetSceneObject().scene()
                       : Application::Current().Scenes().GetActiveScene();
    // Placed dormant first, so the pose is final before anything wakes.
    if (parent)
        parent->GetSceneObject().AddChild(std::move(copy));
    else
        scene.InsertRoot(std::move(copy));
    if (rotation) raw->GetTransform().SetRotation(*rotation);
    if (position) raw->GetTransform().SetPosition(*position);
    const bool parentActive = !parent || parent->GetSceneObject().activeInHierarchy();
    // All three must hold: a live scene, an active parent chain and the copy's own flag. Otherwise
    // the copy is attached but not activated here.
    if (scene.IsLive() && parentActive && raw->activeSelf()) Application::Current().Calls().Activate(*raw);
    return static_cast<SceneObject*>(ObjectTable::Resolve(handle));
}

}  // namespace engine
