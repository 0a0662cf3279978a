#pragma once
// The engine's key-value preferences store as game code calls it: integers, floats and
// strings by key. Reads come from memory; writes are committed at the end of the frame,
// at Save() and at quit (see StorageSystem). A value keeps its type: GetInt of a key that
// holds a float or a string returns the default.

#include "platform/storage/PreferenceValue.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, const std::string& defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    /// Whether `key` holds a value of any type.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    /// Removes every preference (save files are not touched).
    static void DeleteAll();
    /// Commits the pending changes now; false when writing failed (logged, retried later).
    static bool Save();
    /// Every key with its value, ordered by key.
    static std::map<std::string, PreferenceValue> Entries();
};

}  // namespace engine
