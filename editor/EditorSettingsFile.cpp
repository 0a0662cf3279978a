/*
 * Reads and replaces the password digest in a JSON settings file. Reading yields a digest only
 * from an object with a text entry for it, and otherwise nothing. Writing loads the old content
 * first, so other entries survive when it can be used.
 */
#include "editor/EditorSettingsFile.h"

#include "platform/base/Log.h"
#include "platform/storage/BoundedJson.h"
#include "platform/storage/FileStore.h"

#include <nlohmann/json.hpp>

namespace Game::Scripts::UI::Editors {
namespace {

/// The file's JSON (discarded when it is not JSON); nothing, with a line saying why, when it
/// passes the bounds of a settings file.
std::optional<nlohmann::json> ParseSettings(const std::string& text) {
    nlohmann::json j;
    std::string error;
    const engine::JsonRead read = engine::ParseBoundedJson(text, j, error);
    // Other outcomes go back to the callers, whose is_object tests turn away text that did not
    // parse.
    if (read == engine::JsonRead::TooLarge || read == engine::JsonRead::TooDeep) {
        engine::Log::Warning("{} is refused: {}", EditorSettingsFile::kFileName, error);
        return std::nullopt;
    }
    return j;
}

}  // namespace

std::optional<std::string> EditorSettingsFile::ReadPasswordDigest() {
    const auto text = engine::FileStore::ReadAllText(kFileName);
    if (!text) return std::nullopt;
    const std::optional<nlohmann::json> parsed = ParseSettings(*text);
    if (!parsed) return std::nullopt;
    const nlohmann::json& j = *parsed;
    // The order matters: on a const object, operator[] requires the key to exist, so contains has
    // to be asked first.
    if (!j.is_object() || !j.contains("password") || !j["password"].is_string()) {
        engine::Log::Warning(std::string(kFileName) + " has no \"password\" text; ignoring it");
        return std::nullopt;
    }
    return j["password"].get<std::string>();
}

bool EditorSettingsFile::WritePasswordDigest(const std::string& digest) {
    nlohmann::json j = nlohmann::json::object();
    if (const auto text = engine::FileStore::ReadAllText(kFileName)) {
        std::optional<nlohmann::json> old = ParseSettings(*text);
        // Old content that is refused or is not an object is dropped, and the new file then holds
        // the password entry alone.
        if (old && old->is_object()) j = std::move(*old);
    }
    j["password"] = digest;
    return engine::FileStore::WriteAllText(kFileName, j.dump(2) + "\n");
}

}  // namespace Game::Scripts::UI::Editors
