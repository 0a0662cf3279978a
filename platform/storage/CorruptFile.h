#pragma once
// Unreadable data is never deleted: it is renamed to `NAME.corrupt-YYYYMMDD-HHMMSS` beside
// the original so the player (or a developer) can still look at it, and the caller starts
// from defaults.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class CorruptFile {
public:
    /// Renames `file` (and its `-wal`, `-shm` and `-journal` companions, when present) to the
    /// corrupt name, logs one error line giving `reason`, and returns the new path of `file`;
    /// nothing when the rename failed (also logged, in the same single line).
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                                         std::string_view reason);
    /// SetAside without the log line, for a caller that words its own: the new path, or
    /// nothing with SetAside's words for the failure in `error`.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                          std::string& error);
    /// The name `file` gets when set aside at the current local time (a free one: a suffix
    /// `-2`, `-3`, ... is added when that second already has one).
    static std::filesystem::path AsideName(const std::filesystem::path& file);
};

}  // namespace engine
