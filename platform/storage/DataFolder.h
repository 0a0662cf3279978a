#pragma once
// The persistent data folder: the only place the engine writes to.
// `$XDG_DATA_HOME/ringshot`, or `~/.local/share/ringshot`, unless SetRoot chose another one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    /// The folder path, created on first use; empty when it cannot be created (logged).
    static std::filesystem::path Root();
    /// Uses `folder` from now on instead of the default (the `--data-dir` option).
    static void SetRoot(const std::filesystem::path& folder);
    /// Goes back to the folder the environment names.
    static void ResetRoot();
    /// The folder the environment names, without creating it.
    static std::filesystem::path DefaultRoot();

    /// Full path of `name` inside the folder; logs an error and returns nothing for a name
    /// that is empty, absolute or has a `..` component.
    static std::optional<std::filesystem::path> Resolve(std::string_view name);
    /// Whether `name` stays inside a folder (the check behind Resolve, without logging).
    static bool IsSafeName(std::string_view name);

    /// Refuses every write to the folder for the rest of the run, because the preferences
    /// could not be opened: the ring file or the analytics written against default
    /// preferences would overwrite the player's progress. `reason` says why. Choosing a
    /// folder (SetRoot, ResetRoot) or ClearReadOnly lifts it.
    static void SetReadOnly(std::string reason);
    static void ClearReadOnly();
    /// Why the folder may not be written this run; nothing when it may.
    static const std::optional<std::string>& ReadOnlyReason();
};

}  // namespace engine
