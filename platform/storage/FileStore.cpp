#include "platform/storage/FileStore.h"

#include "platform/base/Log.h"
#include "platform/base/ThreadOwned.h"
#include "platform/storage/CorruptFile.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Counted per data folder: a game on a thread of its own counts its own.
std::uint64_t& FailedWrites() {
    static std::uint64_t count = 0;
    static thread_local std::uint64_t own = 0;
    return IsSeparateThread() ? own : count;
}

int& LastError() {
    static int error = 0;
    static thread_local int own = 0;
    return IsSeparateThread() ? own : error;
}

bool Failed(int error) {
    ++FailedWrites();
    LastError() = error;
    return false;
}

// The rename is durable only once the folder entry itself reached the disk.
void SyncFolder(const std::filesystem::path& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = target;
    temp += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return temp;
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The pid in a name made by TemporaryPathFor (`NAME.tmp-PID-N`); nothing for any other name.
std::optional<pid_t> TemporaryOwner(std::string_view name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return std::nullopt;
    const std::string_view rest = name.substr(mark + kTemporaryMark.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash)) ||
        !AllDigits(rest.substr(dash + 1)))
        return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
    (void)end;
    if (error != std::errc() || pid <= 0) return std::nullopt;
    return pid;
}

// A write refused while the folder is read-only is said once per file, not at every try.
bool RefusedAsReadOnly(std::string_view name, std::string_view what) {
    const std::optional<std::string>& reason = DataFolder::ReadOnlyReason();
    if (!reason) return false;
    static std::set<std::string, std::less<>> sharedTold;
    static std::string sharedReason;
    static thread_local std::set<std::string, std::less<>> ownTold;
    static thread_local std::string ownReason;
    std::set<std::string, std::less<>>& told = IsSeparateThread() ? ownTold : sharedTold;
    std::string& toldReason = IsSeparateThread() ? ownReason : sharedReason;
    if (toldReason != *reason) {
        told.clear();
        toldReason = *reason;
    }
    if (told.insert(std::string(name)).second) Log::Warning("{} is not {} this run: {}", name, what, *reason);
    return true;
}

}  // namespace

std::optional<std::string> FileStore::ReadAllText(std::string_view name) {
    const std::optional<std::filesystem::path> path = DataFolder::Resolve(name);
    if (!path) return std::nullopt;
    DataFile file = DataFile::Open(*path, DataFile::Mode::Read);
    if (!file.IsOpen()) {
        if (file.OpenError() != ENOENT) Log::Error("{}", file.Problem());
        return std::nullopt;
    }
    std::optional<std::string> text = file.ReadAll();
    if (!text) Log::Error("{} cannot be read: {}", path->string(), ErrnoText(errno));
    return text;
}

bool FileStore::WriteAllText(std::string_view name, std::string_view text) {
    const std::optional<std::filesystem::path> path = DataFolder::Resolve(name);
    if (!path || RefusedAsReadOnly(name, "written")) {
        ++FailedWrites();
        return false;
    }
    std::error_code folderError;
    std::filesystem::create_directories(path->parent_path(), folderError);

    // The temporary name is new (O_EXCL), and the rename replaces a link planted under the
    // target's name instead of writing through it.
    const std::filesystem::path temp = TemporaryPathFor(*path);
    DataFile file = DataFile::Open(temp, DataFile::Mode::CreateExclusive);
    if (!file.IsOpen()) {
        Log::Error("{} cannot be written: {}", path->string(), ErrnoText(file.OpenError()));
        return Failed(file.OpenError());
    }
    int failure = 0;
    if (!file.WriteAll(text) || ::fsync(file.Descriptor()) != 0) failure = errno;
    if (!file.Close() && failure == 0) failure = errno;
    if (failure != 0) {
        Log::Error("{} cannot be written: {}", path->string(), ErrnoText(failure));
        ::unlink(temp.c_str());
        return Failed(failure);
    }
    if (::rename(temp.c_str(), path->c_str()) != 0) {
        const int error = errno;
        Log::Error("{} cannot be replaced: {}", path->string(), ErrnoText(error));
        ::unlink(temp.c_str());
        return Failed(error);
    }
    SyncFolder(path->parent_path());
    LastError() = 0;
    return true;
}

bool FileStore::Exists(std::string_view name) {
    const std::optional<std::filesystem::path> path = DataFolder::Resolve(name);
    std::error_code error;
    // The entry itself: a link is there (and refused when read), whatever it points to.
    return path && std::filesystem::exists(std::filesystem::symlink_status(*path, error));
}

bool FileStore::Delete(std::string_view name) {
    const std::optional<std::filesystem::path> path = DataFolder::Resolve(name);
    if (!path || RefusedAsReadOnly(name, "deleted")) return false;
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
    if (!path || RefusedAsReadOnly(name, "set aside")) return false;
    return CorruptFile::SetAside(*path, reason).has_value();
}

std::optional<std::string> FileStore::MoveAsideCorrupt(std::string_view name, std::string& error) {
    const std::optional<std::filesystem::path> path = DataFolder::Resolve(name);
    if (!path) {
        error = "the name is refused";
        return std::nullopt;
    }
    if (const std::optional<std::string>& reason = DataFolder::ReadOnlyReason()) {
        error = *reason;
        return std::nullopt;
    }
    const std::optional<std::filesystem::path> aside = CorruptFile::MoveAside(*path, error);
    if (!aside) return std::nullopt;
    return aside->filename().string();
}

std::uint64_t FileStore::FailedWriteCount() {
    return FailedWrites();
}

int FileStore::LastWriteError() {
    return LastError();
}

int FileStore::RemoveLeftoverTemporaries() {
    if (DataFolder::ReadOnlyReason()) return 0;
    const std::filesystem::path root = DataFolder::Root();
    if (root.empty()) return 0;
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
        const std::string name = entry.path().filename().string();
        const std::optional<pid_t> owner = TemporaryOwner(name);
        std::error_code statusError;
        if (!owner || !entry.is_regular_file(statusError) || entry.is_symlink(statusError)) continue;
        // A writer that still runs (--set-editor-pin beside the game) is about to rename it.
        if (*owner == ::getpid() || ::kill(*owner, 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        if (std::filesystem::remove(entry.path(), removeError)) ++removed;
    }
    if (removed > 0)
        Log::Info("Removed {} temporary file(s) left in {} by an interrupted write", removed, root.string());
    return removed;
}

}  // namespace engine
