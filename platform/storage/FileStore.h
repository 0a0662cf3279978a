#pragma once
// Whole-file text IO in the data folder (the ring-state `cell.json` and the like).
// Writes go to a temporary file that is flushed to disk and renamed over the old one,
// so a reader (or the next run after a crash) sees the old or the new text, never a torn one.
// A write can also be left to the writer thread (WriteAllTextInBackground), which spares the
// frame the wait for the disk; every other call of this class waits for such writes first, so
// it never sees or overwrites an older text than the last one given.
// Files are opened without following links (DataFile); while the folder is read-only for the
// run (DataFolder::SetReadOnly) nothing is written, deleted or moved.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileStore {
public:
    /// The whole text of `name`; nothing when the file does not exist (silent) or cannot be
    /// read or the name is refused (logged).
    static std::optional<std::string> ReadAllText(std::string_view name);
    /// Replaces `name` with `text` atomically; false (logged) when it could not be written,
    /// in which case the old file is untouched.
    static bool WriteAllText(std::string_view name, std::string_view text);
    /// WriteAllText on the writer thread: a file's texts land in the order they were given, a
    /// newer text for a file that still waits replacing the waiting one (in its place in the
    /// queue, so it may land before another file queued after it). False (logged) when the
    /// name is refused or the folder is read-only; a failure of the write itself is logged and
    /// counted once it is known (ReportFinishedWrites, FlushWrites). Written at once where
    /// there are no threads (the web build) and by a game on a thread of its own.
    static bool WriteAllTextInBackground(std::string_view name, std::string text);
    /// Waits until every text given to WriteAllTextInBackground is on disk (the quit, a lost
    /// focus, a change of folder), then reports the writes that failed.
    static void FlushWrites();
    /// Reports the background writes that finished since the last report, without waiting.
    static void ReportFinishedWrites();
    /// Whether `name` exists in the data folder (false for a refused name).
    static bool Exists(std::string_view name);
    /// Deletes `name`; true when it is gone afterwards.
    static bool Delete(std::string_view name);
    /// Sets `name` aside as `NAME.corrupt-YYYYMMDD-HHMMSS` for a caller that found its content
    /// unreadable; logs one error line with `reason`. True when it was moved.
    static bool SetAsideCorrupt(std::string_view name, std::string_view reason);
    /// SetAsideCorrupt without the log line, for a caller that words its own: the name it was
    /// given, or nothing with the reason in `error` (a refused name, a read-only folder, ...).
    static std::optional<std::string> MoveAsideCorrupt(std::string_view name, std::string& error);

    /// Writes that failed or were refused since start (a quit compares it before and after);
    /// waits for the background writes.
    static std::uint64_t FailedWriteCount();
    /// errno of the last write when it failed on the disk (ENOSPC for a full one); 0 once a
    /// write worked again (and for refusals, which the read-only run reports on its own).
    static int LastWriteError();
    /// Deletes the temporary files that writes of processes no longer running left in the
    /// folder (a kill between creating one and the rename); returns how many. Call with the
    /// folder lock held.
    static int RemoveLeftoverTemporaries();
};

}  // namespace engine
