/*
 * Renames an unreadable file to a free, time-stamped name in the same folder and reports the
 * outcome. SetAside adds the log line to MoveAside, which gets its target from AsideName and then
 * moves the companion files. The main file goes first, and a failure there stops the work before a
 * companion is touched, so a database and its logs stay together.
 */
#include "platform/storage/CorruptFile.h"

#include "platform/base/Log.h"

#include <fmt/format.h>

#include <array>
#include <ctime>
#include <string>
#include <system_error>

namespace engine {
namespace {

// SQLite keeps these beside a database; a database set aside takes them along so that a
// fresh database of the same name never picks up a stale log.
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

// Looks at the entry itself and not at a link's target, so a dangling link also counts as a taken
// name.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Appends to the name without a path separator: "save.db" with "-wal" gives "save.db-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

}  // namespace

std::filesystem::path CorruptFile::AsideName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + LocalTimeStamp();
    std::string candidate = base;
    // Counting starts at 2 because the bare name is the first: after "a.corrupt-20240102-030405"
    // comes the same name with "-2", then "-3".
    for (int attempt = 2; Exists(candidate); ++attempt) candidate = fmt::format("{}-{}", base, attempt);
    return candidate;
}

std::optional<std::filesystem::path> CorruptFile::MoveAside(const std::filesystem::path& file,
                                                            std::string& error) {
    const std::filesystem::path aside = AsideName(file);
    std::error_code renameError;
    std::filesystem::rename(file, aside, renameError);
    if (renameError) {
        error = renameError.message();
        return std::nullopt;
    }
    for (std::string_view suffix : kCompanionSuffixes) {
        const std::filesystem::path companion = WithSuffix(file, suffix);
        if (!Exists(companion)) continue;
        std::error_code moveError;
        // The companion's suffix follows the full new name, since SQLite finds a log by the
        // database's name plus the suffix. The moved database can then still be opened with its
        // log.
        std::filesystem::rename(companion, WithSuffix(aside, suffix), moveError);
        // A stale log left beside the name would be replayed into the fresh database.
        if (moveError) std::filesystem::remove(companion, moveError);
    }
    // Trouble with a companion does not change the result, which speaks for the main file only.
    return aside;
}

std::optional<std::filesystem::path> CorruptFile::SetAside(const std::filesystem::path& file,
                                                           std::string_view reason) {
    std::string error;
    const std::optional<std::filesystem::path> aside = MoveAside(file, error);
    if (!aside) {
        Log::Error("{} cannot be read ({}) and cannot be moved aside ({}); starting from defaults",
                   file.string(), reason, error);
        return std::nullopt;
    }
    Log::Error("{} cannot be read ({}); moved aside as {} and starting from defaults", file.string(), reason,
               aside->filename().string());
    return aside;
}

}  // namespace engine
