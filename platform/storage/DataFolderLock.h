#pragma once
// One running game per data folder: two processes writing the same database would undo each
// other's progress. The lock is an flock on `ringshot.lock` in the folder, which holds the
// owner's pid so the refused process can say who has it. The kernel drops the lock when the
// owner exits, however it exits, so a crash never leaves the folder locked.

#include <sys/types.h>
#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    /// Name of the lock file inside the folder.
    static constexpr const char* kFileName = "ringshot.lock";

    /// Tries to take the lock on `folder` without waiting; on failure logs one error line
    /// (naming the pid of the process that holds it) and returns a lock that is not held.
    static DataFolderLock TryAcquire(const std::filesystem::path& folder);

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Whether this process holds the folder.
    bool IsHeld() const { return fd_ >= 0; }
    /// Pid of the other process when the folder was taken (0 when unknown or not refused).
    pid_t HolderPid() const { return holderPid_; }
    /// Why the lock was not taken (empty when held).
    const std::string& Message() const { return message_; }
    /// Gives the folder back.
    void Release();

private:
    int fd_ = -1;
    pid_t holderPid_ = 0;
    std::string message_;
};

}  // namespace engine
