/*
 * Owns the registered type descriptions for the life of the program and indexes them by full and
 * by short name. Both maps point into the deque, so entries are only appended.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/core/TypeBuilder.h"

#include <deque>
#include <map>

namespace engine {
namespace {

struct Registry {
    std::deque<TypeInfo> types;  // stable addresses
    std::map<std::string, TypeInfo*> byFullName;
    std::map<std::string, std::vector<TypeInfo*>> byShortName;
};

Registry& TheRegistry() {
    // Built on first use, so types can register during static initialization in any order.
    static Registry registry;
    return registry;
}

}  // namespace

TypeInfo& TypeRegistry::Add(std::string fullName, std::string shortName, const TypeInfo* base) {
    Registry& r = TheRegistry();
    // A full name that is already taken returns the existing description and leaves its base
    // alone.
    if (auto it = r.byFullName.find(fullName); it != r.byFullName.end()) return *it->second;
    TypeInfo& info = r.types.emplace_back(fullName, shortName, base);
    r.byFullName[fullName] = &info;
    r.byShortName[shortName].push_back(&info);
    return info;
}

TypeInfo& TypeRegistry::DeclareRoot(std::string fullName, std::string shortName, const TypeInfo* base) {
    return Add(std::move(fullName), std::move(shortName), base);
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    Registry& r = TheRegistry();
    if (auto it = r.byFullName.find(name); it != r.byFullName.end()) return it->second;
    // With A.Ball and B.Ball registered, "Ball" finds nothing and only the full names work.
    if (auto it = r.byShortName.find(name); it != r.byShortName.end() && it->second.size() == 1)
        return it->second.front();
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (const TypeInfo& t : TheRegistry().types) all.push_back(&t);
    return all;
}

}  // namespace engine
