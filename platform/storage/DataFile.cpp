/*
 * Opens files by descriptor while refusing symbolic links and anything that is not a regular file,
 * and reads or writes them whole. Open checks the file after opening it and hands over the
 * descriptor only if the checks pass; otherwise the object carries an error number and a message.
 * The object is the sole owner of its descriptor: moves transfer it, and Close or the destructor
 * releases it. EntryProblem makes similar checks on a path without opening it.
 */
#include "platform/storage/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {
namespace {

std::string LinkProblem(const std::filesystem::path& path) {
    return fmt::format("{} is a symbolic link; files of the data folder are never opened through links",
                       path.string());
}

std::string NotRegularProblem(const std::filesystem::path& path) {
    return fmt::format("{} is not a regular file", path.string());
}

int OpenFlags(DataFile::Mode mode) {
    // O_NONBLOCK only keeps a planted FIFO from blocking the open; it is cleared once the
    // file is known to be regular, where it means nothing anyway.
    switch (mode) {
        case DataFile::Mode::Read:
            return O_RDONLY | O_NONBLOCK;
        case DataFile::Mode::CreateExclusive:
            // With O_EXCL the open fails if the name exists at all, even as a link, so there is no
            // FIFO to wait on.
            return O_WRONLY | O_CREAT | O_EXCL;
        case DataFile::Mode::Append:
            return O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK;
        case DataFile::Mode::ReadWrite:
            return O_RDWR | O_CREAT | O_NONBLOCK;
    }
    return O_RDONLY;
}

}  // namespace

DataFile DataFile::Open(const std::filesystem::path& path, Mode mode) {
    DataFile file;
    // O_NOFOLLOW refuses a link in the last path component only, and the mode 0644, cut by the
    // umask, matters only when the file is created.
    const int fd = ::open(path.c_str(), OpenFlags(mode) | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        file.openError_ = errno;
        file.problem_ = file.openError_ == ELOOP
                            ? LinkProblem(path)
                            : fmt::format("{} cannot be opened: {}", path.string(), std::strerror(errno));
        return file;
    }
    struct stat facts {};
    std::string problem;
    // Asks about the open descriptor, not the path, so the answer holds for this very file even if
    // the name is replaced meanwhile.
    if (::fstat(fd, &facts) != 0)
        problem = fmt::format("{} cannot be examined: {}", path.string(), std::strerror(errno));
    else if (!S_ISREG(facts.st_mode))
        problem = NotRegularProblem(path);
    else if ((mode == Mode::Append || mode == Mode::ReadWrite) && facts.st_nlink > 1)
        // Changed in place, a hard-linked file would change its other names too.
        problem = fmt::format("{} has another hard link; it is not changed in place", path.string());
    if (problem.empty()) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        file.fd_ = fd;
        return file;
    }
    ::close(fd);
    // The open itself succeeded, so there is no error number from it; EPERM marks the refusal.
    file.openError_ = EPERM;
    file.problem_ = std::move(problem);
    return file;
}

// Nothing is also returned when lstat fails, for instance on a missing file, so an empty result
// does not prove that the file exists.
std::optional<std::string> DataFile::EntryProblem(const std::filesystem::path& path) {
    struct stat facts {};
    if (::lstat(path.c_str(), &facts) != 0) return std::nullopt;
    if (S_ISLNK(facts.st_mode)) return LinkProblem(path);
    if (!S_ISREG(facts.st_mode)) return NotRegularProblem(path);
    return std::nullopt;
}

DataFile::~DataFile() {
    Close();
}

DataFile::DataFile(DataFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), openError_(other.openError_), problem_(std::move(other.problem_)) {}

DataFile& DataFile::operator=(DataFile&& other) noexcept {
    // Without this check, self-assignment would close the descriptor that is meant to be kept.
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        openError_ = other.openError_;
        problem_ = std::move(other.problem_);
    }
    return *this;
}

// A write may take only part of the text: if 4096 of 10000 bytes go out, the loop carries on with
// the other 5904. On false, a part may already be in the file.
bool DataFile::WriteAll(std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd_, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Reads from the current position until read returns 0 at the end of the file. An error drops what
// was read so far, so a caller never gets a partial text.
std::optional<std::string> DataFile::ReadAll() {
    std::string text;
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got == 0) return text;
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

bool DataFile::Close() {
    // Closing twice counts as success, which lets the destructor run after an explicit Close.
    if (fd_ < 0) return true;
    const int result = ::close(fd_);
    // Forgotten even when close fails, because Linux has released the number by then and a second
    // close could hit a file opened since.
    fd_ = -1;
    // Some write errors show up only at close, and the destructor discards this result, so a
    // writer that needs to know must call Close itself.
    return result == 0;
}

}  // namespace engine
