/*
 * Keeps two name-to-getter tables, one for properties and one for fields, which registration fills
 * and lookup reads. Stored getters are never empty, so a found one can be called without a check.
 */
#include "utilities/NamedMembers.h"

namespace ZarvoGame::Utilities::Extensions {

// A member without a getter (such as one given nullptr) reads as an absent value.
NamedMembers::Getter NamedMembers::OrAbsent(Getter getter) {
    if (getter) return getter;
    return [] { return MemberValue(); };
}

NamedMembers& NamedMembers::Property(std::string name, Getter getter) {
    // Registering a name again replaces its getter; returning the object lets calls be chained.
    properties_[std::move(name)] = OrAbsent(std::move(getter));
    return *this;
}

NamedMembers& NamedMembers::Field(std::string name, Getter getter) {
    fields_[std::move(name)] = OrAbsent(std::move(getter));
    return *this;
}

const NamedMembers::Getter* NamedMembers::Find(std::string_view name) const {
    const std::string key(name);
    if (auto property = properties_.find(key); property != properties_.end()) return &property->second;
    if (auto field = fields_.find(key); field != fields_.end()) return &field->second;
    return nullptr;
}

}  // namespace ZarvoGame::Utilities::Extensions
