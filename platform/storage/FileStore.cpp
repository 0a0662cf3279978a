#include "platform/storage/FileStore.h"

#include "platform/base/Log.h"
#include "platform/base/ThreadOwned.h"
#include "platform/storage/CorruptFile.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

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

// One replacement of `path` by `text`: a new temporary file written and synced, renamed over
// the target, the folder synced. Logs and counts nothing, so any thread may run it.
struct WriteOutcome {
    std::filesystem::path path;
    int error = 0;
    bool replacing = false;  // the text was on disk, the rename failed
};

WriteOutcome WriteReplacing(const std::filesystem::path& path, std::string_view text) {
    WriteOutcome outcome{path};
    std::error_code folderError;
    std::filesystem::create_directories(path.parent_path(), folderError);

    // The temporary name is new (O_EXCL), and the rename replaces a link planted under the
    // target's name instead of writing through it.
    const std::filesystem::path temp = TemporaryPathFor(path);
    DataFile file = DataFile::Open(temp, DataFile::Mode::CreateExclusive);
    if (!file.IsOpen()) {
        outcome.error = file.OpenError();
        return outcome;
    }
    int failure = 0;
    if (!file.WriteAll(text) || ::fsync(file.Descriptor()) != 0) failure = errno;
    if (!file.Close() && failure == 0) failure = errno;
    if (failure != 0) {
        ::unlink(temp.c_str());
        outcome.error = failure;
        return outcome;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        outcome.error = errno;
        outcome.replacing = true;
        ::unlink(temp.c_str());
        return outcome;
    }
    SyncFolder(path.parent_path());
    return outcome;
}

// Logs and counts a write on the thread whose data folder it was.
bool Report(const WriteOutcome& outcome) {
    if (outcome.error == 0) {
        LastError() = 0;
        return true;
    }
    if (outcome.replacing)
        Log::Error("{} cannot be replaced: {}", outcome.path.string(), ErrnoText(outcome.error));
    else
        Log::Error("{} cannot be written: {}", outcome.path.string(), ErrnoText(outcome.error));
    return Failed(outcome.error);
}

#ifndef __EMSCRIPTEN__
void ReportAll(const std::vector<WriteOutcome>& outcomes) {
    for (const WriteOutcome& outcome : outcomes) Report(outcome);
}

// The program's writer thread (the web build has none: its writes are made at once). Writes
// run one at a time in the order they were queued; a text queued for a file that already
// waits replaces the waiting one in its place, so a newer text is never overwritten by an
// older one and a burst of saves costs one write. Made at first use, never destroyed; the
// program's exit waits for what is queued.
class WriteBehind {
public:
    static WriteBehind& Shared() {
        static WriteBehind* shared = new WriteBehind();
        return *shared;
    }

    void Queue(const std::filesystem::path& path, std::string text) {
        std::lock_guard lock(mutex_);
        const auto waiting = std::find_if(queued_.begin(), queued_.end(),
                                          [&path](const Pending& pending) { return pending.path == path; });
        if (waiting != queued_.end())
            waiting->text = std::move(text);
        else
            queued_.push_back(Pending{path, std::move(text)});
        if (!running_) {
            running_ = true;
            std::thread([this] { Run(); }).detach();
        }
        work_.notify_one();
    }

    /// Waits until every queued text is on disk (or failed); what finished since the last take.
    std::vector<WriteOutcome> Wait() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queued_.empty() && !writing_; });
        return std::exchange(finished_, {});
    }

    std::vector<WriteOutcome> TakeFinished() {
        std::lock_guard lock(mutex_);
        return std::exchange(finished_, {});
    }

private:
    struct Pending {
        std::filesystem::path path;
        std::string text;
    };

    WriteBehind() {
        // A forked child has no writer thread: it starts its own and leaves the parent's
        // queue to the parent. The fork waits for the writes under way and holds the lock
        // across it, so neither the lock nor the allocator is copied held by the writer.
        pthread_atfork(
            [] {
                WriteBehind& self = Shared();
                std::unique_lock lock(self.mutex_);
                self.idle_.wait(lock, [&self] { return self.queued_.empty() && !self.writing_; });
                lock.release();
            },
            [] { Shared().mutex_.unlock(); },
            [] {
                WriteBehind& self = Shared();
                self.queued_.clear();
                self.finished_.clear();
                self.writing_ = self.running_ = false;
                self.mutex_.unlock();
            });
        std::atexit([] { Shared().Wait(); });
    }

    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [this] { return !queued_.empty(); });
            Pending pending = std::move(queued_.front());
            queued_.pop_front();
            writing_ = true;
            lock.unlock();
            WriteOutcome outcome = WriteReplacing(pending.path, pending.text);
            lock.lock();
            writing_ = false;
            finished_.push_back(std::move(outcome));
            if (queued_.empty()) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable work_, idle_;
    std::deque<Pending> queued_;
    std::vector<WriteOutcome> finished_;
    bool writing_ = false;
    bool running_ = false;
};
#endif

}  // namespace

std::optional<std::string> FileStore::ReadAllText(std::string_view name) {
    FlushWrites();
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
    // A text still waiting for the writer thread is older than this one.
    FlushWrites();
    return Report(WriteReplacing(*path, text));
}

bool FileStore::WriteAllTextInBackground(std::string_view name, std::string text) {
    const std::optional<std::filesystem::path> path = DataFolder::Resolve(name);
    if (!path || RefusedAsReadOnly(name, "written")) {
        ++FailedWrites();
        return false;
    }
#ifndef __EMSCRIPTEN__
    if (!IsSeparateThread()) {
        ReportAll(WriteBehind::Shared().TakeFinished());
        WriteBehind::Shared().Queue(*path, std::move(text));
        return true;
    }
#endif
    return Report(WriteReplacing(*path, text));
}

void FileStore::FlushWrites() {
#ifndef __EMSCRIPTEN__
    if (!IsSeparateThread()) ReportAll(WriteBehind::Shared().Wait());
#endif
}

void FileStore::ReportFinishedWrites() {
#ifndef __EMSCRIPTEN__
    if (!IsSeparateThread()) ReportAll(WriteBehind::Shared().TakeFinished());
#endif
}

bool FileStore::Exists(std::string_view name) {
    FlushWrites();
    const std::optional<std::filesystem::path> path = DataFolder::Resolve(name);
    std::error_code error;
    // The entry itself: a link is there (and refused when read), whatever it points to.
    return path && std::filesystem::exists(std::filesystem::symlink_status(*path, error));
}

bool FileStore::Delete(std::string_view name) {
    FlushWrites();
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
    FlushWrites();
    const std::optional<std::filesystem::path> path = DataFolder::Resolve(name);
    if (!path || RefusedAsReadOnly(name, "set aside")) return false;
    return CorruptFile::SetAside(*path, reason).has_value();
}

std::optional<std::string> FileStore::MoveAsideCorrupt(std::string_view name, std::string& error) {
    FlushWrites();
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
    FlushWrites();
    return FailedWrites();
}

int FileStore::LastWriteError() {
    ReportFinishedWrites();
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
