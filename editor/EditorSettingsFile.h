#pragma once
// The editor settings override in the data folder ("editor_settings.json"): the PIN digest
// set on this machine with `ringshot --set-editor-pin`, which wins over the scene's one.

#include <optional>
#include <string>

namespace Game::Scripts::UI::Editors {

class EditorSettingsFile {
public:
    static constexpr const char* kFileName = "editor_settings.json";

    /// The digest in the override; nothing when there is no file or no usable "password" (logged).
    static std::optional<std::string> ReadPasswordDigest();
    /// Writes `digest` as the override's "password", keeping its other keys; false when not written.
    static bool WritePasswordDigest(const std::string& digest);
};

}  // namespace Game::Scripts::UI::Editors
