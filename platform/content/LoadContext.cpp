#include "platform/content/LoadContext.h"

#include "platform/content/AssetDatabase.h"
#include "platform/core/Object.h"

namespace engine {

std::string LoadContext::Path() const {
    std::string path;
    for (const std::string& step : path_) path += "/" + step;
    return path.empty() ? "/" : path;
}

void LoadContext::DefineId(long long id, Object* object) {
    if (ids_.count(id)) Fail("id " + std::to_string(id) + " is used twice");
    ids_[id] = object->Handle();
}

Object* LoadContext::FindId(long long id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : ObjectTable::Resolve(it->second);
}

void LoadContext::Defer(long long id, std::function<void(Object*)> assign) {
    deferred_.push_back({id, Path(), std::move(assign)});
}

void LoadContext::ResolveDeferred() {
    std::vector<Deferred> pending = std::move(deferred_);
    deferred_.clear();
    for (Deferred& d : pending) {
        Object* target = FindId(d.id);
        if (!target)
            throw ContentError(d.path, "no object with id " + std::to_string(d.id) + " in this file");
        try {
            d.assign(target);
        } catch (const ContentError& e) {
            throw ContentError(d.path, e.what());
        }
    }
}

DataAsset* LoadContext::LoadAsset(const std::string& path) {
    std::string error;
    DataAsset* asset = AssetDatabase::LoadQuietly(path, error);
    if (!asset)
        Fail("asset \"" + path + "\" could not be loaded" + (error.empty() ? "" : " (" + error + ")"));
    return asset;
}

void RemapContext::Add(const Object* original, Object* copy) {
    map_[original] = copy;
}

Object* RemapContext::Map(Object* original) const {
    if (visitor_) visitor_(original);
    auto it = map_.find(original);
    return it == map_.end() ? original : it->second;
}

}  // namespace engine
