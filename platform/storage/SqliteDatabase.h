#pragma once
// One SQLite connection. Errors are returned, never thrown: the caller decides whether the
// data is bad (set it aside) or the disk is (keep running from memory).

#include "platform/storage/SqliteStatement.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace engine {

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    /// Opens `file`, creating it when missing; false when it cannot be opened. A path that is
    /// a symbolic link is refused (SQLITE_CANTOPEN_SYMLINK), and so is a log beside it that is.
    bool Open(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    /// Whether closing checkpoints the write-ahead log into the file and deletes it (the
    /// default). Off while a file is still being checked, so that a bad file keeps its log.
    void SetCheckpointOnClose(bool enabled);

    /// How long a statement waits for another connection's lock before failing with
    /// SQLITE_BUSY (0: not at all).
    void SetBusyTimeout(int milliseconds);

    /// Runs one or more statements that return no rows.
    bool Execute(std::string_view sql);
    /// Runs `sql` and returns the first column of every row as text (pragmas, checks).
    /// Returns false when the query failed.
    bool QueryTexts(std::string_view sql, std::vector<std::string>& rows);
    SqliteStatement Prepare(std::string_view sql);

    /// Extended result code of the last failed call (SQLITE_CORRUPT, SQLITE_NOTADB, ...).
    int ErrorCode() const;
    /// Text of the last error.
    std::string ErrorMessage() const;

private:
    sqlite3* db_ = nullptr;
    int openError_ = 0;  // a failed open leaves no handle to ask
};

}  // namespace engine
