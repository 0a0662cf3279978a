#include "platform/storage/FileStore.h"

#include "platform/base/Log.h"
#include "platform/storage/CorruptFile.h"
#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Closes a descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    /// Returns false when close reported an error (a delayed write failure).
    bool Close() {
        if (fd_ < 0) return true;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

bool WriteFully(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The rename is durable only once the folder entry itself reached the disk.
void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.IsOpen()) ::fsync(dir.Get());
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = target;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return temp;
}

}  // namespace

std::optional<std::string> FileStore::ReadAllText(std::string_view name) {
    const std::optional<std::filesystem::path> path = DataFolder::Resolve(name);
    if (!path) return std::nullopt;
    FileDescriptor file(::open(path->c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) {
        if (errno != ENOENT) Log::Error("{} cannot be opened: {}", path->string(), ErrnoText(errno));
        return std::nullopt;
    }
    std::string text;
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            Log::Error("{} cannot be read: {}", path->string(), ErrnoText(errno));
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

bool FileStore::WriteAllText(std::string_view name, std::string_view text) {
    const std::optional<std::filesystem::path> path = DataFolder::Resolve(name);
    if (!path) return false;
    std::error_code folderError;
    std::filesystem::create_directories(path->parent_path(), folderError);

    const std::filesystem::path temp = TemporaryPathFor(*path);
    FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!file.IsOpen()) {
        Log::Error("{} cannot be written: {}", path->string(), ErrnoText(errno));
        return false;
    }
    int failure = 0;
    if (!WriteFully(file.Get(), text) || ::fsync(file.Get()) != 0) failure = errno;
    if (!file.Close() && failure == 0) failure = errno;
    if (failure != 0) {
        Log::Error("{} cannot be written: {}", path->string(), ErrnoText(failure));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path->c_str()) != 0) {
        Log::Error("{} cannot be replaced: {}", path->string(), ErrnoText(errno));
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(path->parent_path());
    return true;
}

bool FileStore::Exists(std::string_view name) {
    const std::optional<std::filesystem::path> path = DataFolder::Resolve(name);
    std::error_code error;
    return path && std::filesystem::exists(*path, error);
}

bool FileStore::Delete(std::string_view name) {
    const std::optional<std::filesystem::path> path = DataFolder::Resolve(name);
    if (!path) return false;
    std::error_code error;
    std::filesystem::remove(*path, error);
    if (error) {
        Log::Error("{} cannot be deleted: {}", path->string(), error.message());
        return false;
    }
    return true;
}

bool FileStore::SetAsideCorrupt(std::string_view name, std::string_view reason) {
    const std::optional<std::filesystem::path> path = DataFolder::Resolve(name);
    return path && CorruptFile::SetAside(*path, reason).has_value();
}

}  // namespace engine
