/*
 * Connects the typed save-file interface to the SaveFileStore that StorageSystem holds. The Save
 * and Load templates convert between C++ values and JSON and come through SaveJson and LoadJson
 * here. Callers pass the key before the file while the store takes the file first, so the
 * arguments swap places on the way.
 */
#include "platform/storage/SaveFiles.h"

#include "platform/storage/StorageSystem.h"

namespace engine {
namespace {

SaveFileStore& Store() {
    return StorageSystem::Instance().saveFiles();
}

}  // namespace

bool SaveFiles::SaveJson(std::string_view key, const nlohmann::json& value, std::string_view file) {
    return Store().Save(file, key, value);
}

// Hands out a copy, because the store's own pointer does not outlast a deletion.
std::optional<nlohmann::json> SaveFiles::LoadJson(std::string_view key, std::string_view file) {
    const nlohmann::json* value = Store().Find(file, key);
    if (value == nullptr) return std::nullopt;
    return *value;
}

void SaveFiles::DeleteFile(std::string_view file) {
    Store().DeleteFile(file);
}

bool SaveFiles::FileExists(std::string_view file) {
    return Store().FileExists(file);
}

// An entry that holds a JSON null still counts as present.
bool SaveFiles::KeyExists(std::string_view key, std::string_view file) {
    return Store().Find(file, key) != nullptr;
}

bool SaveFiles::Flush() {
    return StorageSystem::Instance().Commit();
}

void SaveFiles::WarnWrongShape(std::string_view key, std::string_view file) {
    Log::Warning(
        "Save file \"{}\", key \"{}\": the stored value does not have the expected shape; "
        "the default is used",
        file, key);
}

}  // namespace engine
