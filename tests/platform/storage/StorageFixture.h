#pragma once
// A storage system opened on a fresh data folder, closed (committed) at the end of the test.

#include "platform/base/Log.h"
#include "platform/storage/StorageSystem.h"

#include "TempDataFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace engine::testing {

/// Runs `sql` on a separate connection and returns the first column of each row,
/// i.e. what is really in the file, not what the store holds in memory.
inline std::vector<std::string> RawQuery(const std::filesystem::path& file, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file;
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            rows.emplace_back(text != nullptr ? text : "NULL");
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(storage().Open(folder.path())); }
    void TearDown() override { storage().Close(); }

    static StorageSystem& storage() { return StorageSystem::Instance(); }
    std::filesystem::path databasePath() const { return folder / StorageSystem::kDatabaseName; }

    /// Close and open again: what a restart of the game does to the store.
    void Restart() {
        storage().Close();
        ASSERT_TRUE(storage().Open(folder.path()));
    }

    /// RawQuery on this test's database.
    std::vector<std::string> RawQuery(const std::string& sql) const {
        return testing::RawQuery(databasePath(), sql);
    }

    TempDataFolder folder;
};

}  // namespace engine::testing
