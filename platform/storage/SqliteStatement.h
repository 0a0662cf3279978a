#pragma once
// A prepared SQLite statement. Values always go in as bound parameters, never spliced into
// the SQL text, so keys and file names from content or players cannot change a query.

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
public:
    SqliteStatement() = default;
    /// Prepares `sql` on `db`; IsValid() tells whether that worked.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool IsValid() const { return statement_ != nullptr; }

    /// Parameters are numbered from 1, as in SQL (`?1`).
    void Bind(int index, std::int64_t value);
    void Bind(int index, double value);
    void Bind(int index, std::string_view text);

    /// Runs one step: true while a row is ready, false when done or failed (see Failed()).
    bool Step();
    /// Runs to the end, then resets; true when it finished without error.
    bool Run();
    /// Makes the statement ready to run again with new parameters.
    void Reset();
    /// Whether the last Step failed (rather than ran out of rows).
    bool Failed() const { return failed_; }

    /// SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int ColumnType(int column) const;
    std::int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    /// Valid until the next Step or Reset.
    std::string_view ColumnText(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
    bool failed_ = false;
};

}  // namespace engine
