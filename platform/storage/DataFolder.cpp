#include "platform/storage/DataFolder.h"

#include "platform/base/Log.h"
#include "platform/base/ThreadOwned.h"
#include "platform/storage/FileStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kFolderName = "ringshot";

// The folder chosen by SetRoot; empty means the environment's default.
// A game on a thread of its own keeps its data in a folder of its own.
std::optional<std::filesystem::path>& ChosenRoot() {
    static std::optional<std::filesystem::path> chosen;
    static thread_local std::optional<std::filesystem::path> own;
    return IsSeparateThread() ? own : chosen;
}

std::optional<std::string>& ReadOnly() {
    static std::optional<std::string> reason;
    static thread_local std::optional<std::string> own;
    return IsSeparateThread() ? own : reason;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path DataFolder::DefaultRoot() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0' && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / kFolderName;
    return HomeFolder() / ".local" / "share" / kFolderName;
}

std::filesystem::path DataFolder::Root() {
    std::filesystem::path root = ChosenRoot().value_or(DefaultRoot());
    // Checked on every use: a folder removed while running (tests, the player) comes back.
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error) {
        Log::Error("Data folder {} cannot be created: {}", root.string(), error.message());
        return {};
    }
    return root;
}

void DataFolder::SetRoot(const std::filesystem::path& folder) {
    // What is waiting to be written belongs to the folder used so far.
    FileStore::FlushWrites();
    // absolute() refuses an empty path; Root() then reports the folder as unusable.
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(folder, error);
    ChosenRoot() = error ? folder : full.lexically_normal();
    ClearReadOnly();
}

void DataFolder::ResetRoot() {
    FileStore::FlushWrites();
    ChosenRoot().reset();
    ClearReadOnly();
}

void DataFolder::SetReadOnly(std::string reason) {
    ReadOnly() = std::move(reason);
}

void DataFolder::ClearReadOnly() {
    ReadOnly().reset();
}

const std::optional<std::string>& DataFolder::ReadOnlyReason() {
    return ReadOnly();
}

bool DataFolder::IsSafeName(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    const std::filesystem::path path(name);
    if (path.is_absolute() || path.has_root_path()) return false;
    bool hasFileName = false;
    for (const auto& part : path) {
        if (part == "..") return false;
        if (!part.empty() && part != ".") hasFileName = true;
    }
    return hasFileName;
}

std::optional<std::filesystem::path> DataFolder::Resolve(std::string_view name) {
    if (!IsSafeName(name)) {
        Log::Error("Data folder: refused file name \"{}\" (it must be a relative path inside the folder)",
                   name);
        return std::nullopt;
    }
    std::filesystem::path root = Root();
    if (root.empty()) return std::nullopt;
    return (root / std::filesystem::path(name)).lexically_normal();
}

}  // namespace engine
