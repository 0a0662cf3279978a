#pragma once
// The tables of `ringshot.db` and the few statements the stores need. Opening checks the
// whole file (`PRAGMA integrity_check`) so bad data is found at start, not mid-game.
//
// Tables:
//   preferences(key TEXT PRIMARY KEY, value)      value keeps its SQLite type: int, real, text
//   save_entries(file, key, value TEXT)           value is JSON text; one row per key of a file

#include "platform/storage/PreferenceValue.h"
#include "platform/storage/SqliteDatabase.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// How a use of the database went.
enum class StorageStatus {
    Ok,
    Unreadable,   ///< the file's content is bad: set it aside and start empty
    Unavailable,  ///< the file cannot be reached (permissions, disk full, busy): leave it alone
};

/// Why a write did not reach the file.
enum class WriteFailure {
    None,
    Full,   ///< the disk (or the quota) is full
    Busy,   ///< another connection holds the lock
    Other,  ///< any other I/O or permission failure
};

class StorageDatabase {
public:
    /// How long opening waits for another connection's lock: longer, and the game would be
    /// slow to start; shorter, and a checkpoint in flight would fail it.
    static constexpr int kOpenBusyTimeoutMs = 250;
    /// The write-ahead log is folded into the file once it holds this many pages (4 KiB each)
    /// and cut back to kJournalSizeLimit bytes afterwards, so it stays small beside a small
    /// database even when every frame commits.
    static constexpr int kAutoCheckpointPages = 64;
    static constexpr int kJournalSizeLimit = 256 * 1024;

    /// Outcome of Open or of reading the rows.
    struct Result {
        StorageStatus status = StorageStatus::Ok;
        std::string reason;  ///< SQLite's or the check's words when not Ok
        bool ok() const { return status == StorageStatus::Ok; }
    };

    StorageDatabase() = default;
    ~StorageDatabase();
    StorageDatabase(const StorageDatabase&) = delete;
    StorageDatabase& operator=(const StorageDatabase&) = delete;

    /// Opens `file` (created when missing), checks it, switches it to WAL and makes the tables.
    /// A file or a companion (-wal, -shm, -journal) that is a link or no regular file is
    /// refused as Unavailable, and nothing is opened.
    Result Open(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const { return db_.IsOpen(); }

    /// Calls `row` for every stored preference. Rows whose value has no preference type are
    /// skipped with one warning each.
    Result ReadPreferences(const std::function<void(std::string key, PreferenceValue value)>& row);
    /// Calls `row` for every save-file entry with its JSON text.
    Result ReadSaveEntries(
        const std::function<void(std::string file, std::string key, std::string_view json)>& row);

    bool Begin();
    bool Commit();
    void Rollback();

    bool WritePreference(std::string_view key, const PreferenceValue& value);
    bool DeletePreference(std::string_view key);
    bool DeleteAllPreferences();
    bool WriteSaveEntry(std::string_view file, std::string_view key, std::string_view json);
    bool DeleteSaveFile(std::string_view file);

    /// How long later statements wait for another connection's lock (0: they fail at once).
    void SetBusyTimeout(int milliseconds) { db_.SetBusyTimeout(milliseconds); }
    /// Folds the write-ahead log into the file and empties it (frees its disk space); false
    /// when that could not be done completely.
    bool Checkpoint();
    /// The kind of the last failure (read before Rollback, which clears it).
    WriteFailure LastWriteFailure() const;

    /// SQLite's words for the last failure.
    std::string LastError() const { return db_.ErrorMessage(); }

private:
    /// Whether the last failure says the data is bad or the file cannot be reached.
    StorageStatus LastFailureKind() const;
    Result OpenChecked(const std::filesystem::path& file);
    Result Failure();
    void FinalizeStatements();

    SqliteDatabase db_;
    SqliteStatement begin_, commit_, rollback_;
    SqliteStatement writePreference_, deletePreference_, deleteAllPreferences_;
    SqliteStatement writeSaveEntry_, deleteSaveFile_;
};

}  // namespace engine
