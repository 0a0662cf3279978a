#pragma once
// A file layer for SQLite that can fail on purpose: while installed it is the default VFS and
// passes every call to the real one, except that it can answer writes as a full disk would
// (SQLITE_FULL), refuse to create files as a read-only folder would, and it notes the sleeps
// SQLite's busy handler asks for (a frame that waits for a lock sleeps).

#include <memory>

struct sqlite3_vfs;

namespace engine::testing {

class FaultVfs {
public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    /// Every write fails with SQLITE_FULL, as does mapping the shared-memory index anew.
    void SetDiskFull(bool full);
    /// Opening a file that does not exist yet fails, as in a folder without write permission.
    void SetCreateRefused(bool refused);
    /// Writes tried since installed (failed ones included).
    int WriteAttempts() const;
    /// Microseconds of sleep SQLite asked for (its busy handler waiting for a lock).
    long long SleptMicroseconds() const;

private:
    std::unique_ptr<sqlite3_vfs> vfs_;
};

}  // namespace engine::testing
