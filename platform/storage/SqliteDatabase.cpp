/*
 * Wraps one SQLite connection: opening, closing, settings and running SQL. Open has to succeed
 * before the settings, Execute or Prepare are used. After a failed Open there is no handle, so
 * ErrorCode and ErrorMessage answer from openError_; with a connection open they ask SQLite.
 */
#include "platform/storage/SqliteDatabase.h"

#include <sqlite3.h>

#include <string>

namespace engine {

SqliteDatabase::~SqliteDatabase() {
    Close();
}

bool SqliteDatabase::Open(const std::filesystem::path& file) {
    // The old connection is given up first, even if the new open then fails.
    Close();
    sqlite3* db = nullptr;
    // NOFOLLOW: neither the file nor its log may be a link out of the data folder.
    const int result = sqlite3_open_v2(
        file.c_str(), &db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    // A failed open usually still yields a handle that must be closed, and its extended code has
    // to be read before that. The handle is null when SQLite could not allocate it.
    if (result != SQLITE_OK) {
        openError_ = db != nullptr ? sqlite3_extended_errcode(db) : result;
        sqlite3_close_v2(db);
        return false;
    }
    openError_ = 0;
    sqlite3_extended_result_codes(db, 1);
    db_ = db;
    return true;
}

void SqliteDatabase::Close() {
    if (db_ == nullptr) return;
    // Statements are owned by the caller and finalized before; close_v2 waits for stragglers.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteDatabase::SetCheckpointOnClose(bool enabled) {
    // The SQLite option switches the checkpoint off, hence the inverted value.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

void SqliteDatabase::SetBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

bool SqliteDatabase::Execute(std::string_view sql) {
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    return sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteDatabase::QueryTexts(std::string_view sql, std::vector<std::string>& rows) {
    rows.clear();
    SqliteStatement statement = Prepare(sql);
    if (!statement.IsValid()) return false;
    while (statement.Step()) rows.emplace_back(statement.ColumnText(0));
    // The loop ends both after the last row and on an error. After an error, rows keeps what was
    // read before it.
    return !statement.Failed();
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
    return SqliteStatement(db_, sql);
}

int SqliteDatabase::ErrorCode() const {
    return db_ != nullptr ? sqlite3_extended_errcode(db_) : openError_;
}

std::string SqliteDatabase::ErrorMessage() const {
    if (db_ != nullptr) return sqlite3_errmsg(db_);
    return sqlite3_errstr(openError_);
}

}  // namespace engine
