/*
 * Owns one prepared SQLite statement and finalizes it when it is destroyed or replaced. Values are
 * bound first; then Run executes SQL whose rows do not matter, or repeated Step calls move through
 * the rows while the Column methods read the current one. Step returns false both at the end and
 * on an error, and failed_ tells the two apart.
 */
#include "platform/storage/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

// A failed prepare leaves statement_ null, which finalizing later accepts as a no-op.
SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

// The source is left with null, so the statement is not finalized twice.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)), failed_(other.failed_) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this check, moving an object onto itself would finalize the statement it goes on
    // holding.
    if (this != &other) {
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
        failed_ = other.failed_;
    }
    return *this;
}

void SqliteStatement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::Bind(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the view need only last for this call. Parameter
// indexes start at 1, column indexes at 0.
void SqliteStatement::Bind(int index, std::string_view text) {
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(statement_);
    failed_ = result != SQLITE_ROW && result != SQLITE_DONE;
    return result == SQLITE_ROW;
}

bool SqliteStatement::Run() {
    while (Step()) {
    }
    const bool ok = !failed_;
    // Reset also clears the bindings, so values must be bound again before the next run; an
    // unbound parameter counts as NULL.
    Reset();
    return ok;
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(statement_, column);
}

std::int64_t SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string_view SqliteStatement::ColumnText(int column) const {
    // The text is fetched before its length because fetching may convert the value, and the byte
    // count must be that of the converted text. The view points into SQLite's memory and is gone
    // after the next Step or Reset.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // SQL NULL reads as an empty view, like an empty text; ColumnType tells them apart.
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

}  // namespace engine
