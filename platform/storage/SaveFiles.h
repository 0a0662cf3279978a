#pragma once
// The typed save-file store: named save files, each a set of key → value, kept in the same
// database as the preferences and committed with them (end of frame, flush, quit).
//
//     engine::SaveFiles::Save("slot-7", slotData, "PlaceSlotData");
//     slotData = engine::SaveFiles::Load("slot-7", "PlaceSlotData", slotData);
//
// Types convert through engine::SaveCodec<T> (SaveCodec.h). Content values (described records,
// asset references) get theirs from platform/content/ContentSaveCodec.h, which the code that
// saves them includes: storage sits below content and knows nothing of it. A stored value of
// the wrong shape loads as the default with one warning line.

#include "platform/base/Log.h"
#include "platform/storage/SaveCodec.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace engine {

class SaveFiles {
public:
    /// The file used when a caller names none.
    static constexpr std::string_view kDefaultFile = "SaveFile";

    /// Stores `value` under `key` in `file`; false (logged) when it cannot be written.
    static bool SaveJson(std::string_view key, const nlohmann::json& value,
                         std::string_view file = kDefaultFile);
    /// The value under `key` in `file`; nothing when the file or the key does not exist.
    static std::optional<nlohmann::json> LoadJson(std::string_view key, std::string_view file = kDefaultFile);
    /// Removes `file` and all its keys.
    static void DeleteFile(std::string_view file);
    /// Whether `file` holds at least one key.
    static bool FileExists(std::string_view file);
    /// Whether `file` holds `key`.
    static bool KeyExists(std::string_view key, std::string_view file = kDefaultFile);
    /// Commits the pending changes now (with the preferences').
    static bool Flush();

    /// Saves `value` through SaveCodec<T>.
    template <typename T>
    static bool Save(std::string_view key, const T& value, std::string_view file = kDefaultFile) {
        nlohmann::json json;
        try {
            json = SaveCodec<T>::ToJson(value);
        } catch (const nlohmann::json::exception& error) {
            Log::Error("Save file \"{}\", key \"{}\": the value cannot be saved ({})", file, key,
                       error.what());
            return false;
        }
        return SaveJson(key, json, file);
    }

    /// The value under `key` in `file`, or `defaultValue` when the file or key does not exist
    /// or the stored value has the wrong shape (then with one warning).
    template <typename T>
    static T Load(std::string_view key, std::string_view file, const T& defaultValue) {
        const std::optional<nlohmann::json> json = LoadJson(key, file);
        if (!json) return defaultValue;
        T value = defaultValue;
        if (SaveCodec<T>::FromJson(*json, value)) return value;
        WarnWrongShape(key, file);
        return defaultValue;
    }

private:
    static void WarnWrongShape(std::string_view key, std::string_view file);
};

}  // namespace engine
