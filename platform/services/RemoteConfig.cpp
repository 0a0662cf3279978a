/*
 * Keeps a map of string values filled from a JSON object and answers lookups from it. Both loaders
 * empty the map first and then pass the text to LoadDocument, which adds values only if the whole
 * document parses and is an object. Values given through Set must therefore come after loading, or
 * they are lost. The map is per thread, so values loaded on one thread are not seen on another.
 */
#include "platform/services/RemoteConfig.h"

#include "platform/base/Log.h"
#include "platform/storage/BoundedJson.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileStore.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace Vantrock {
namespace {
std::map<std::string, std::string>& Values() {
    static thread_local std::map<std::string, std::string> values;
    return values;
}

// Takes the values of one configuration document; `file` names it in the warnings.
void LoadDocument(const std::string& text, const std::string& file) {
    nlohmann::json document;
    std::string error;
    const engine::JsonRead read = engine::ParseBoundedJson(text, document, error);
    if (read == engine::JsonRead::NotJson) {
        engine::Log::Warning("Remote configuration {} is not valid JSON and was ignored: {}", file, error);
        return;
    }
    // What remains here is text past the size or depth bound, for which the error names the bound.
    if (read != engine::JsonRead::Parsed) {
        engine::Log::Warning("Remote configuration {} was ignored: {}", file, error);
        return;
    }
    if (!document.is_object()) {
        engine::Log::Warning("Remote configuration {} must be a JSON object of strings and was ignored",
                             file);
        return;
    }
    // Strings are stored without their quotes and other values as their JSON text, so 3 becomes
    // "3", true becomes "true" and null becomes "null".
    for (auto it = document.begin(); it != document.end(); ++it)
        Values()[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
}
}  // namespace

void RemoteConfig::LoadFile(const std::string& file) {
    Values().clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::stringstream buffer;
    buffer << in.rdbuf();
    LoadDocument(buffer.str(), file);
}

void RemoteConfig::LoadFromDataFolder() {
    Values().clear();
    // Through the file store, which opens no link planted in the data folder.
    const auto path = engine::DataFolder::Resolve(kDefaultFileName);
    // The resolved path only names the file in warnings; the read below goes by the file name.
    if (!path) return;
    if (const auto text = engine::FileStore::ReadAllText(kDefaultFileName))
        LoadDocument(*text, path->string());
}

void RemoteConfig::Clear() {
    Values().clear();
}

void RemoteConfig::Set(const std::string& key, const std::string& value) {
    Values()[key] = value;
}

// The default applies only to a missing key; a stored empty string is returned as it is.
std::optional<std::string> RemoteConfig::GetString(const std::string& key,
                                                   std::optional<std::string> defaultValue) {
    auto it = Values().find(key);
    if (it == Values().end()) return defaultValue;
    return it->second;
}

}  // namespace Vantrock
