#pragma once
// Loads of the idle economy's save files. A stored value that cannot be read (corrupt, wrong
// types, an asset that no longer exists) is set aside under "<file>.corrupt-<time>" with the
// same key, with one warning, and the default is used: the economy starts empty and goes on.

#include "platform/content/ContentSaveCodec.h"
#include "platform/storage/SaveFiles.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace ZarvoGame::IdleSystem::Configs {

class IdleSaveFiles {
public:
    template <typename T>
    static T Load(std::string_view key, std::string_view file, const T& defaultValue) {
        const std::optional<nlohmann::json> json = engine::SaveFiles::LoadJson(key, file);
        if (!json) return defaultValue;
        T value = defaultValue;
        if (engine::SaveCodec<T>::FromJson(*json, value)) return value;
        SetAside(key, file, *json);
        return defaultValue;
    }

    /// The file name an unreadable value of `file` goes to now.
    static std::string AsideFile(std::string_view file);

private:
    static void SetAside(std::string_view key, std::string_view file, const nlohmann::json& value);
};

}  // namespace ZarvoGame::IdleSystem::Configs
