#include "editor/EditorSettingsFile.h"

#include "platform/base/Log.h"
#include "platform/storage/FileStore.h"

#include <nlohmann/json.hpp>

namespace Game::Scripts::UI::Editors {

std::optional<std::string> EditorSettingsFile::ReadPasswordDigest() {
    const auto text = engine::FileStore::ReadAllText(kFileName);
    if (!text) return std::nullopt;
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("password") || !j["password"].is_string()) {
        engine::Log::Warning(std::string(kFileName) + " has no \"password\" text; ignoring it");
        return std::nullopt;
    }
    return j["password"].get<std::string>();
}

bool EditorSettingsFile::WritePasswordDigest(const std::string& digest) {
    nlohmann::json j = nlohmann::json::object();
    if (const auto text = engine::FileStore::ReadAllText(kFileName)) {
        nlohmann::json old = nlohmann::json::parse(*text, nullptr, false);
        if (old.is_object()) j = std::move(old);
    }
    j["password"] = digest;
    return engine::FileStore::WriteAllText(kFileName, j.dump(2) + "\n");
}

}  // namespace Game::Scripts::UI::Editors
