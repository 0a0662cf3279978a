#pragma once
// The publisher's remote configuration: string values by key, read once from a JSON object
// file ({"key": "value", ...}) given on the command line or found in the data folder.

#include <optional>
#include <string>

namespace Vantrock {

class RemoteConfig {
public:
    static constexpr const char* kDefaultFileName = "remote_config.json";

    /// Reads `file`; a missing file means no values; a bad one logs one warning and gives none.
    static void LoadFile(const std::string& file);
    /// Reads "remote_config.json" in the data folder when it exists.
    static void LoadFromDataFolder();
    static void Clear();
    static void Set(const std::string& key, const std::string& value);
    /// The stored string, or `defaultValue` when there is none.
    static std::optional<std::string> GetString(const std::string& key,
                                                std::optional<std::string> defaultValue = std::nullopt);
};

}  // namespace Vantrock
