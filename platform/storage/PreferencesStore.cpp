/*
 * Keeps the preferences in a hash map and remembers which keys differ from the database. Setting
 * or deleting a key changes the map and then marks the key; WriteChanges later looks up each
 * marked key and writes its current value, or deletes it when it is gone from the map.
 * WriteChanges leaves the marks in place, so a failed commit can be tried again, and MarkCommitted
 * must follow a successful one.
 */
#include "platform/storage/PreferencesStore.h"

#include "platform/storage/StorageDatabase.h"

namespace engine {
namespace {

// The default stands in for an absent key and for a value of another type alike. Nothing is
// converted: after SetInt("a", 5), GetFloat("a", 1.0f) gives 1.0f.
template <typename T>
T ValueOr(const PreferenceValue* value, const T& defaultValue) {
    if (value == nullptr) return defaultValue;
    const T* typed = std::get_if<T>(value);
    return typed != nullptr ? *typed : defaultValue;
}

}  // namespace

const PreferenceValue* PreferencesStore::Find(std::string_view key) const {
    const auto found = values_.find(key);
    return found != values_.end() ? &found->second : nullptr;
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    return ValueOr(Find(key), defaultValue);
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    return ValueOr(Find(key), defaultValue);
}

std::string PreferencesStore::GetString(std::string_view key, const std::string& defaultValue) const {
    return ValueOr(Find(key), defaultValue);
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PreferencesStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool PreferencesStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void PreferencesStore::Set(std::string_view key, PreferenceValue value) {
    const auto found = values_.find(key);
    // The comparison includes the type, so replacing the int 1 with the float 1.0f counts as a
    // change.
    if (found != values_.end()) {
        // Game code stores its values again and again unchanged (the purse after every
        // strike); only a real change costs a commit.
        if (found->second == value) return;
        found->second = std::move(value);
    } else
        values_.emplace(std::string(key), std::move(value));
    MarkChanged(key);
}

void PreferencesStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    // Deleting an absent key leaves no mark and so costs no commit.
    if (found == values_.end()) return;
    values_.erase(found);
    MarkChanged(key);
}

// The wipe covers the earlier marks, so they are dropped. A key set afterwards is marked anew and
// written after the wipe.
void PreferencesStore::DeleteAll() {
    values_.clear();
    changedKeys_.clear();
    clearAll_ = true;
}

void PreferencesStore::MarkChanged(std::string_view key) {
    if (changedKeys_.find(key) == changedKeys_.end()) changedKeys_.emplace(key);
}

// The wipe must run before the single keys. After DeleteAll and SetInt("a", 1), the other order
// would write "a" and then erase it.
bool PreferencesStore::WriteChanges(StorageDatabase& db) const {
    if (clearAll_ && !db.DeleteAllPreferences()) return false;
    for (const std::string& key : changedKeys_) {
        const PreferenceValue* value = Find(key);
        const bool written = value != nullptr ? db.WritePreference(key, *value) : db.DeletePreference(key);
        if (!written) return false;
    }
    return true;
}

void PreferencesStore::MarkCommitted() {
    changedKeys_.clear();
    clearAll_ = false;
}

void PreferencesStore::Load(std::string key, PreferenceValue value) {
    values_.insert_or_assign(std::move(key), std::move(value));
}

void PreferencesStore::Clear() {
    values_.clear();
    MarkCommitted();
}

}  // namespace engine
