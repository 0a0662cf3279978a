/*
 * Keeps the bookkeeping of a content read and the old-to-copy table used when cloning. While
 * objects are built, ids are recorded and references are deferred; ResolveDeferred then connects
 * them, so it has to run after the last DefineId. RemapContext collects pairs cheaply and builds
 * its hash table only when Map first needs it.
 */
#include "platform/content/LoadContext.h"

#include "platform/content/AssetDatabase.h"
#include "platform/core/Object.h"

#include <cstdint>

namespace engine {

// Steps "objects" and "3" give "/objects/3"; no steps give "/".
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
    // The path is taken now, because the Scope steps that form it are popped before the reference
    // is resolved.
    deferred_.push_back({id, Path(), std::move(assign)});
}

void LoadContext::ResolveDeferred() {
    // The list is moved out first, so an assignment that defers again does not grow the vector
    // being walked; its entry waits for another call.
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

// Linear probing: returns the slot holding the original, or the free slot where it belongs. The
// mask needs a power-of-two table, and the loop ends because at least half the slots are free.
std::size_t RemapContext::SlotOf(const Object* original) const {
    // Objects are at least 16 bytes apart: the low bits say nothing, the multiply spreads the rest.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(original) >> 4);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = static_cast<std::size_t>(bits * 0x9E3779B97F4A7C15ull >> 32) & mask;
    while (slots_[i].original && slots_[i].original != original) i = (i + 1) & mask;
    return i;
}

void RemapContext::Index() const {
    std::size_t capacity = 16;
    while (capacity < 2 * entries_.size()) capacity *= 2;
    // Nine entries need 18 slots and get 32. A new size moves every slot, so indexing restarts
    // from the first entry; otherwise only the entries added since are inserted.
    if (capacity != slots_.size()) {
        slots_.assign(capacity, Entry{});
        indexed_ = 0;
    }
    for (; indexed_ < entries_.size(); ++indexed_)
        slots_[SlotOf(entries_[indexed_].original)] = entries_[indexed_];
}

void RemapContext::Add(const Object* original, Object* copy) {
    if (original) entries_.push_back({original, copy});  // a null reference stays null
}

Object* RemapContext::Map(Object* original) const {
    if (visitor_) visitor_(original);
    if (entries_.empty() || !original) return original;
    if (indexed_ != entries_.size()) Index();
    const Entry& slot = slots_[SlotOf(original)];
    return slot.original ? slot.copy : original;
}

}  // namespace engine
