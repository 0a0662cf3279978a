/*
 * Keeps save-file values in memory as JSON, with the pending writes beside them as finished text.
 * Save updates both; DeleteFile drops both and queues the file for deletion. WriteChanges sends
 * the deletions and then the entries to the database, and MarkCommitted forgets them once the
 * transaction has gone through. Load parses text from the database into memory without queuing
 * anything.
 */
#include "platform/storage/SaveFileStore.h"

#include "platform/base/Log.h"
#include "platform/storage/BoundedJson.h"
#include "platform/storage/StorageDatabase.h"

namespace engine {

bool SaveFileStore::Save(std::string_view file, std::string_view key, const nlohmann::json& value) {
    std::string text;
    try {
        // Nothing is stored until dump() has succeeded, so a refused value leaves the earlier one
        // in place.
        text = value.dump();
    } catch (const nlohmann::json::exception& error) {
        Log::Error("Save file \"{}\", key \"{}\": the value cannot be saved ({})", file, key, error.what());
        return false;
    }
    auto found = files_.find(file);
    if (found == files_.end()) found = files_.emplace(std::string(file), Entries{}).first;
    // The same value again is no change and costs no commit. Compared as text: JSON equality
    // takes 1 and 1.0 for the same value, the file would not.
    if (const auto same = found->second.find(key); same != found->second.end() && same->second.dump() == text)
        return true;
    found->second.insert_or_assign(std::string(key), value);
    // One text is pending per file and key: three different values saved under one key before a
    // commit cause a single write, of the last.
    changedEntries_.insert_or_assign(EntryId(file, key), std::move(text));
    return true;
}

// The pointer leads into the map: saving the same key again changes the value behind it, and
// DeleteFile or Clear leaves it dangling.
const nlohmann::json* SaveFileStore::Find(std::string_view file, std::string_view key) const {
    const auto foundFile = files_.find(file);
    if (foundFile == files_.end()) return nullptr;
    const auto foundKey = foundFile->second.find(key);
    return foundKey != foundFile->second.end() ? &foundKey->second : nullptr;
}

void SaveFileStore::DeleteFile(std::string_view file) {
    if (const auto found = files_.find(file); found != files_.end()) files_.erase(found);
    // Entries saved earlier in this frame are gone with the file.
    std::erase_if(changedEntries_, [file](const auto& entry) { return entry.first.first == file; });
    // Queued even when the file is not in memory, because entries that Load skipped may still be
    // in the database under its name.
    deletedFiles_.emplace(file);
}

bool SaveFileStore::FileExists(std::string_view file) const {
    const auto found = files_.find(file);
    return found != files_.end() && !found->second.empty();
}

// Deletions go first, since a file may be deleted and saved to again before the commit. After
// DeleteFile("a") and a Save into "a", the old entries go and the new one stays.
bool SaveFileStore::WriteChanges(StorageDatabase& db) const {
    for (const std::string& file : deletedFiles_)
        if (!db.DeleteSaveFile(file)) return false;
    for (const auto& [id, text] : changedEntries_)
        if (!db.WriteSaveEntry(id.first, id.second, text)) return false;
    return true;
}

void SaveFileStore::MarkCommitted() {
    changedEntries_.clear();
    deletedFiles_.clear();
}

void SaveFileStore::Load(std::string file, std::string key, std::string_view json) {
    nlohmann::json value;
    std::string error;
    const JsonRead read = ParseBoundedJson(json, value, error);
    if (read == JsonRead::NotJson) {
        Log::Warning("Save file \"{}\", key \"{}\": the stored value is not JSON; it is ignored", file, key);
        return;
    }
    if (read != JsonRead::Parsed) {
        Log::Warning("Save file \"{}\", key \"{}\": the stored value is ignored: {}", file, key, error);
        return;
    }
    // The file comes into being only here, after a successful parse, so a file whose entries were
    // all skipped does not exist for FileExists.
    files_[std::move(file)].insert_or_assign(std::move(key), std::move(value));
}

void SaveFileStore::Clear() {
    files_.clear();
    MarkCommitted();
}

}  // namespace engine
