#pragma once
// An open file of the data folder. Every file the engine keeps there is opened through this
// class, which never follows a symbolic link (O_NOFOLLOW) and takes only regular files: a link
// planted in the folder could otherwise make the game read a device or a pipe, or write,
// truncate or append to a file outside the folder. A file changed in place (the lock, the
// analytics log) must also have no second hard link, for the same reason.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class DataFile {
public:
    enum class Mode {
        Read,             ///< an existing file, read only
        CreateExclusive,  ///< a new file that must not exist yet (temporary files)
        Append,           ///< created when missing; every write goes to the end
        ReadWrite,        ///< created when missing; read and written in place
    };

    /// Opens `path`; IsOpen() and Problem() tell how it went.
    static DataFile Open(const std::filesystem::path& path, Mode mode);
    /// Why `path` may not be used as a file of the data folder without opening it (a link or
    /// not a regular file), for files another library opens (SQLite's companions); nothing when
    /// it is fine or does not exist.
    static std::optional<std::string> EntryProblem(const std::filesystem::path& path);

    DataFile() = default;
    ~DataFile();
    DataFile(DataFile&& other) noexcept;
    DataFile& operator=(DataFile&& other) noexcept;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    /// errno of the failed open (ELOOP for a link, ENOENT for a missing file, ...).
    int OpenError() const { return openError_; }
    /// One readable reason the open failed, naming the path (empty when open).
    const std::string& Problem() const { return problem_; }

    /// Writes all of `text` (at the end in Append mode); false with errno set on failure.
    bool WriteAll(std::string_view text);
    /// The whole content from the current position; nothing (errno set) when a read failed.
    std::optional<std::string> ReadAll();
    /// Hands the descriptor to the caller, who closes it from now on.
    int TakeDescriptor() { return std::exchange(fd_, -1); }
    /// Closes the file; false when close reported a delayed write error.
    bool Close();

private:
    int fd_ = -1;
    int openError_ = 0;
    std::string problem_;
};

}  // namespace engine
