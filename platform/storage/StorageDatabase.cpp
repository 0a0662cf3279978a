#include "platform/storage/StorageDatabase.h"

#include "platform/base/Log.h"
#include "platform/storage/DataFile.h"

#include <sqlite3.h>

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS save_entries (
    file TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,
    PRIMARY KEY (file, key)) WITHOUT ROWID;
)sql";

// Errors that come from the bytes of the file rather than from the disk or the system.
bool IsDataError(int extendedCode) {
    switch (extendedCode & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // tables of another shape than ours
        case SQLITE_MISMATCH:
        case SQLITE_CONSTRAINT:
        case SQLITE_SCHEMA:
            return true;
        case SQLITE_IOERR:
            return extendedCode == SQLITE_IOERR_SHORT_READ;
        default:
            return false;
    }
}

// A stored value as the preference type it was written with; nothing for a value no
// preference write makes (a blob, a null, an integer beyond 32 bits).
std::optional<PreferenceValue> PreferenceColumn(const SqliteStatement& row, int column) {
    switch (row.ColumnType(column)) {
        case SQLITE_INTEGER: {
            const std::int64_t value = row.ColumnInt64(column);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
                return std::nullopt;
            return static_cast<int>(value);
        }
        case SQLITE_FLOAT:
            return static_cast<float>(row.ColumnDouble(column));
        case SQLITE_TEXT:
            return std::string(row.ColumnText(column));
        default:
            return std::nullopt;
    }
}

// The check's findings, short and on one line, for the single error line of a set-aside.
std::string OneLine(const std::vector<std::string>& findings) {
    constexpr std::size_t kLimit = 200;
    std::string text;
    for (const std::string& finding : findings) {
        if (!text.empty()) text += "; ";
        text += finding;
        if (text.size() > kLimit) break;
    }
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    if (text.size() > kLimit) text = text.substr(0, kLimit) + "...";
    return text.empty() ? "no answer" : text;
}

}  // namespace

StorageDatabase::~StorageDatabase() {
    Close();
}

StorageStatus StorageDatabase::LastFailureKind() const {
    return IsDataError(db_.ErrorCode()) ? StorageStatus::Unreadable : StorageStatus::Unavailable;
}

StorageDatabase::Result StorageDatabase::Failure() {
    return {LastFailureKind(), LastError()};
}

StorageDatabase::Result StorageDatabase::Open(const std::filesystem::path& file) {
    Close();
    Result result = OpenChecked(file);
    if (!result.ok()) Close();
    return result;
}

StorageDatabase::Result StorageDatabase::OpenChecked(const std::filesystem::path& file) {
    // SQLite would refuse a link too (NOFOLLOW), but only in words that do not name it.
    for (std::string_view suffix : std::array<std::string_view, 4>{"", "-wal", "-shm", "-journal"}) {
        std::filesystem::path entry = file;
        entry += std::string(suffix);
        if (std::optional<std::string> problem = DataFile::EntryProblem(entry))
            return {StorageStatus::Unavailable, *problem};
    }
    if (!db_.Open(file)) return Failure();
    // Until the file has passed every check nothing may change it, not even the log
    // replay a close would do: a bad file is set aside exactly as it was found.
    db_.SetCheckpointOnClose(false);
    // One process per folder (DataFolderLock), so a wait only covers a checkpoint in flight;
    // it is short because it would stall the frame.
    db_.SetBusyTimeout(kOpenBusyTimeoutMs);

    std::vector<std::string> rows;
    if (!db_.QueryTexts("PRAGMA integrity_check", rows)) return Failure();
    if (rows.size() != 1 || rows.front() != "ok")
        return {StorageStatus::Unreadable, "integrity check: " + OneLine(rows)};

    // Tables are made and checked in one transaction, so a file holding other tables of the
    // same names is left untouched.
    if (!db_.Execute("BEGIN IMMEDIATE")) return Failure();
    const bool schemaFits = db_.Execute(kSchema) &&
                            db_.Prepare("SELECT key, value FROM preferences").IsValid() &&
                            db_.Prepare("SELECT file, key, value FROM save_entries").IsValid();
    if (!schemaFits) {
        Result failure = Failure();
        db_.Execute("ROLLBACK");
        return failure;
    }
    if (!db_.Execute("COMMIT")) return Failure();

    // WAL: a commit appends to the log, so a kill mid-commit leaves the last whole transaction.
    // synchronous=NORMAL keeps that guarantee against a killed process; only a power cut can
    // lose the last commits, and even then the file stays consistent.
    if (!db_.QueryTexts("PRAGMA journal_mode = WAL", rows)) return Failure();
    if (!db_.Execute("PRAGMA synchronous = NORMAL")) return Failure();
    const std::string logLimits = "PRAGMA wal_autocheckpoint = " + std::to_string(kAutoCheckpointPages) +
                                  "; PRAGMA journal_size_limit = " + std::to_string(kJournalSizeLimit);
    if (!db_.Execute(logLimits)) return Failure();

    const auto prepare = [this](SqliteStatement& statement, std::string_view sql) {
        statement = db_.Prepare(sql);
        return statement.IsValid();
    };
    const bool prepared =
        prepare(begin_, "BEGIN IMMEDIATE") && prepare(commit_, "COMMIT") && prepare(rollback_, "ROLLBACK") &&
        prepare(writePreference_, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)") &&
        prepare(deletePreference_, "DELETE FROM preferences WHERE key = ?1") &&
        prepare(deleteAllPreferences_, "DELETE FROM preferences") &&
        prepare(writeSaveEntry_,
                "INSERT OR REPLACE INTO save_entries (file, key, value) VALUES (?1, ?2, ?3)") &&
        prepare(deleteSaveFile_, "DELETE FROM save_entries WHERE file = ?1");
    if (!prepared) return Failure();
    db_.SetCheckpointOnClose(true);
    return {};
}

void StorageDatabase::FinalizeStatements() {
    for (SqliteStatement* statement : {&begin_, &commit_, &rollback_, &writePreference_, &deletePreference_,
                                       &deleteAllPreferences_, &writeSaveEntry_, &deleteSaveFile_})
        *statement = SqliteStatement();
}

void StorageDatabase::Close() {
    FinalizeStatements();
    db_.Close();
}

StorageDatabase::Result StorageDatabase::ReadPreferences(
    const std::function<void(std::string key, PreferenceValue value)>& row) {
    SqliteStatement select = db_.Prepare("SELECT key, value FROM preferences");
    if (!select.IsValid()) return Failure();
    while (select.Step()) {
        std::string key(select.ColumnText(0));
        if (std::optional<PreferenceValue> value = PreferenceColumn(select, 1))
            row(std::move(key), std::move(*value));
        else
            Log::Warning("Preference \"{}\" in the database holds no integer, float or string; it is ignored",
                         key);
    }
    return select.Failed() ? Failure() : Result{};
}

StorageDatabase::Result StorageDatabase::ReadSaveEntries(
    const std::function<void(std::string file, std::string key, std::string_view json)>& row) {
    SqliteStatement select = db_.Prepare("SELECT file, key, value FROM save_entries");
    if (!select.IsValid()) return Failure();
    while (select.Step())
        row(std::string(select.ColumnText(0)), std::string(select.ColumnText(1)), select.ColumnText(2));
    return select.Failed() ? Failure() : Result{};
}

bool StorageDatabase::Begin() {
    return begin_.Run();
}
bool StorageDatabase::Commit() {
    return commit_.Run();
}
void StorageDatabase::Rollback() {
    // Fails harmlessly when SQLite already rolled back on its own (some I/O errors do).
    rollback_.Run();
}

bool StorageDatabase::Checkpoint() {
    // One row: busy (1 when it could not finish), frames in the log, frames checkpointed.
    std::vector<std::string> rows;
    return db_.QueryTexts("PRAGMA wal_checkpoint(TRUNCATE)", rows) && !rows.empty() && rows.front() == "0";
}

WriteFailure StorageDatabase::LastWriteFailure() const {
    switch (db_.ErrorCode() & 0xff) {
        case SQLITE_OK:
        case SQLITE_DONE:
        case SQLITE_ROW:
            return WriteFailure::None;
        case SQLITE_FULL:
            return WriteFailure::Full;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return WriteFailure::Busy;
        default:
            return WriteFailure::Other;
    }
}

bool StorageDatabase::WritePreference(std::string_view key, const PreferenceValue& value) {
    writePreference_.Bind(1, key);
    if (const int* integer = std::get_if<int>(&value))
        writePreference_.Bind(2, static_cast<std::int64_t>(*integer));
    else if (const float* real = std::get_if<float>(&value))
        writePreference_.Bind(2, static_cast<double>(*real));
    else
        writePreference_.Bind(2, std::string_view(std::get<std::string>(value)));
    return writePreference_.Run();
}

bool StorageDatabase::DeletePreference(std::string_view key) {
    deletePreference_.Bind(1, key);
    return deletePreference_.Run();
}

bool StorageDatabase::DeleteAllPreferences() {
    return deleteAllPreferences_.Run();
}

bool StorageDatabase::WriteSaveEntry(std::string_view file, std::string_view key, std::string_view json) {
    writeSaveEntry_.Bind(1, file);
    writeSaveEntry_.Bind(2, key);
    writeSaveEntry_.Bind(3, json);
    return writeSaveEntry_.Run();
}

bool StorageDatabase::DeleteSaveFile(std::string_view file) {
    deleteSaveFile_.Bind(1, file);
    return deleteSaveFile_.Run();
}

}  // namespace engine
