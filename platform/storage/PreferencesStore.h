#pragma once
// The preferences held in memory, plus the set of keys changed since the last commit.
// Reads never touch the disk; StorageSystem writes the changes in one transaction.

#include "platform/storage/PreferenceValue.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class StorageDatabase;

class PreferencesStore {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, const std::string& defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// The stored value, or null when the key is absent.
    const PreferenceValue* Find(std::string_view key) const;
    std::size_t Count() const { return values_.size(); }
    /// Every key with its value, ordered by key (for state dumps and tools).
    std::map<std::string, PreferenceValue> Entries() const { return {values_.begin(), values_.end()}; }

    /// Whether anything changed since the last commit.
    bool HasChanges() const { return clearAll_ || !changedKeys_.empty(); }
    /// Writes the changes into the open transaction of `db`; false when a write failed.
    bool WriteChanges(StorageDatabase& db) const;
    /// The changes reached the disk (or have nowhere to go): forget them.
    void MarkCommitted();
    /// Takes a value read from the database (not a change).
    void Load(std::string key, PreferenceValue value);
    /// Forgets every value and change (the store is closed or reopened).
    void Clear();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Equal = std::equal_to<>;

    void Set(std::string_view key, PreferenceValue value);
    void MarkChanged(std::string_view key);

    std::unordered_map<std::string, PreferenceValue, Hash, Equal> values_;
    std::unordered_set<std::string, Hash, Equal> changedKeys_;  // present: write; absent: delete
    bool clearAll_ = false;                                     // DeleteAll since the last commit
};

}  // namespace engine
