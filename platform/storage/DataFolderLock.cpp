/*
 * Takes an exclusive, non-blocking flock on a file in the data folder and keeps the descriptor for
 * as long as the lock is held. TryAcquire opens the file, locks it, and only then writes its own
 * pid, so a refused process leaves the holder's pid intact and can read it for the message. A held
 * lock is one whose fd_ is not negative; moves hand that descriptor on, and Release or the
 * destructor gives it up.
 */
#include "platform/storage/DataFolderLock.h"

#include "platform/base/Log.h"
#include "platform/storage/DataFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Parsing stops at the newline WritePid adds, so "4242\n" gives 4242; an empty file, a failed read
// or a text without a leading positive number gives 0.
pid_t ReadPid(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return 0;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(text, text + got, pid);
    (void)end;
    return error == std::errc() && pid > 0 ? pid : 0;
}

// The pid is only a hint for the refusal message; the flock is what excludes, so a failed
// write costs nothing but a "pid unknown".
void WritePid(int fd) {
    const std::string text = fmt::format("{}\n", ::getpid());
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, text.data(), text.size(), 0);
}

}  // namespace

DataFolderLock DataFolderLock::TryAcquire(const std::filesystem::path& folder) {
    DataFolderLock lock;
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    const std::filesystem::path path = folder / kFileName;
    // Never through a link: the pid written below would empty the file it points to.
    DataFile file = DataFile::Open(path, DataFile::Mode::ReadWrite);
    if (!file.IsOpen()) {
        lock.message_ = fmt::format("The data folder {} cannot be locked: {}", folder.string(),
                                    file.OpenError() == ELOOP || file.OpenError() == EPERM
                                        ? file.Problem()
                                        : std::string(std::strerror(file.OpenError())));
        Log::Error(lock.message_);
        return lock;
    }
    const int fd = file.Descriptor();
    int result;
    // A signal can interrupt the call, which says nothing about who holds the lock, so only EINTR
    // is retried.
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved first because the calls below may change errno.
        const int error = errno;
        if (error == EWOULDBLOCK) {
            lock.holderPid_ = ReadPid(fd);
            const std::string holder =
                lock.holderPid_ > 0 ? fmt::format("pid {}", lock.holderPid_) : std::string("pid unknown");
            lock.message_ =
                fmt::format("The data folder {} is in use by another Ringshot process ({}); close it first",
                            folder.string(), holder);
        } else {
            lock.message_ =
                fmt::format("The data folder {} cannot be locked: {}", folder.string(), std::strerror(error));
        }
        Log::Error(lock.message_);
        return lock;
    }
    WritePid(fd);
    // The flock lasts only while the descriptor stays open, so it must leave the local DataFile
    // before that goes out of scope.
    lock.fd_ = file.TakeDescriptor();
    return lock;
}

DataFolderLock::~DataFolderLock() {
    Release();
}

// The source is left with -1, so its destructor does not unlock the folder under the new owner.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), holderPid_(other.holderPid_), message_(std::move(other.message_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far goes first; overwriting fd_ would leave its folder locked with no
        // descriptor to release it.
        Release();
        fd_ = std::exchange(other.fd_, -1);
        holderPid_ = other.holderPid_;
        message_ = std::move(other.message_);
    }
    return *this;
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    // The file stays: removing it would let a racer lock a file that is about to vanish.
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    // Makes a second Release, such as the destructor's, do nothing instead of closing a reused
    // descriptor number.
    fd_ = -1;
}

}  // namespace engine
