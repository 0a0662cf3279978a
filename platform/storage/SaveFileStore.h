#pragma once
// Named save files held in memory: file → key → JSON value, plus the changes since the last
// commit. Each value is turned into text when it is saved, so a value that cannot be written
// (text that is not UTF-8) is refused at the call that made it, not at the end of the frame.

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class StorageDatabase;

class SaveFileStore {
public:
    /// Stores `value` under `key` in `file`; false (logged) when it cannot be written as JSON.
    bool Save(std::string_view file, std::string_view key, const nlohmann::json& value);
    /// The stored value, or null when the file or key does not exist.
    const nlohmann::json* Find(std::string_view file, std::string_view key) const;
    /// Removes `file` and every key in it.
    void DeleteFile(std::string_view file);
    /// Whether `file` holds at least one key.
    bool FileExists(std::string_view file) const;

    bool HasChanges() const { return !deletedFiles_.empty() || !changedEntries_.empty(); }
    /// Writes the changes into the open transaction of `db`; false when a write failed.
    bool WriteChanges(StorageDatabase& db) const;
    /// The changes reached the disk (or have nowhere to go): forget them.
    void MarkCommitted();
    /// Takes an entry read from the database; an entry that is not JSON is skipped with one
    /// warning (and stays in the database until it is overwritten or its file deleted).
    void Load(std::string file, std::string key, std::string_view json);
    /// Forgets every file and change.
    void Clear();

private:
    using Entries = std::map<std::string, nlohmann::json, std::less<>>;
    using EntryId = std::pair<std::string, std::string>;  // file, key

    std::map<std::string, Entries, std::less<>> files_;
    std::map<EntryId, std::string> changedEntries_;    // JSON text to write
    std::set<std::string, std::less<>> deletedFiles_;  // deleted before the entries are written
};

}  // namespace engine
