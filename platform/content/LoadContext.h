#pragma once
// State of one content read: the JSON path for error messages, the ids of the objects built so
// far, and references waiting for their targets.

#include "platform/content/ContentError.h"
#include "platform/core/ObjectTable.h"

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class DataAsset;

class LoadContext {
public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    std::string Path() const;
    /// Adds a path step for the duration of a scope.
    class Scope {
    public:
        Scope(LoadContext& ctx, std::string step) : ctx_(ctx) { ctx_.path_.push_back(std::move(step)); }
        ~Scope() { ctx_.path_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& ctx_;
    };
    [[noreturn]] void Fail(const std::string& message) const { throw ContentError(Path(), message); }

    /// Records an object under its id in the file.
    void DefineId(long long id, Object* object);
    Object* FindId(long long id) const;
    /// Resolves a {"ref": id} once every object of the file exists.
    void Defer(long long id, std::function<void(Object*)> assign);
    /// Runs the deferred assignments; an unknown id is a fault at the path where it appeared.
    void ResolveDeferred();

    /// Loads a referenced asset ({"asset": "Path/Name"}); faults when it cannot be loaded.
    DataAsset* LoadAsset(const std::string& path);

private:
    struct Deferred {
        long long id;
        std::string path;
        std::function<void(Object*)> assign;
    };
    std::string file_;
    std::vector<std::string> path_;
    std::unordered_map<long long, ObjectHandle> ids_;
    std::vector<Deferred> deferred_;
};

/// Old object -> its copy, for rewriting references inside a cloned template. The pairs are
/// kept in a list and put in one flat open-addressed table at the first Map, not a node per
/// entry: a level copy adds thousands at once, and a copy without references (a coin) never
/// looks one up.
class RemapContext {
public:
    void Reserve(std::size_t count) { entries_.reserve(count); }
    /// A second copy of the same original replaces the first.
    void Add(const Object* original, Object* copy);
    /// The copy of `original` when it was part of the clone, otherwise `original` itself.
    Object* Map(Object* original) const;
    /// Sees every reference Map() is asked about: with nothing added, a remap then only lists
    /// the references of an object without changing them.
    void SetVisitor(std::function<void(Object*)> visitor) { visitor_ = std::move(visitor); }

private:
    struct Entry {
        const Object* original = nullptr;  // null: a free slot of the table
        Object* copy = nullptr;
    };
    std::size_t SlotOf(const Object* original) const;
    void Index() const;

    std::vector<Entry> entries_;
    mutable std::vector<Entry> slots_;  // a power of two long, at most half full
    mutable std::size_t indexed_ = 0;   // entries_ [0, indexed_) are in slots_
    std::function<void(Object*)> visitor_;
};

}  // namespace engine
