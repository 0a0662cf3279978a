/*
 * Answers questions about a type by walking from it up the chain of base pointers. Registration
 * fills the description in; the flat field list is built on first request and then kept.
 */
#include "platform/core/TypeInfo.h"

#include "platform/core/Object.h"

namespace engine {

TypeInfo::TypeInfo(std::string fullName, std::string shortName, const TypeInfo* base)
    : fullName_(std::move(fullName)), shortName_(std::move(shortName)), base_(base) {}

// Compares addresses, which works because the registry keeps one TypeInfo per full name.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

std::unique_ptr<Object> TypeInfo::Create() const {
    return factory_ ? factory_() : nullptr;
}

const std::vector<const FieldInfo*>& TypeInfo::AllFields() const {
    if (!allFieldsBuilt_) {
        allFields_.clear();
        if (base_) allFields_ = base_->AllFields();
        for (const FieldInfo& f : fields_) allFields_.push_back(&f);
        allFieldsBuilt_ = true;
    }
    return allFields_;
}

// The nearest type wins: a field here hides a base's field of the same name.
const FieldInfo* TypeInfo::FindField(const std::string& name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const FieldInfo& f : t->fields_)
            if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const MethodInfo& m : t->methods_)
            if (m.name == name) return &m;
    return nullptr;
}

void TypeInfo::AddField(FieldInfo field) {
    fields_.push_back(std::move(field));
    // push_back may relocate the fields, so the pointers cached in allFields_ have to be rebuilt.
    allFieldsBuilt_ = false;
}

void TypeInfo::AddMethod(MethodInfo method) {
    methods_.push_back(std::move(method));
}

}  // namespace engine
