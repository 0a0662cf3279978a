/*
 * Forwards the static preference calls to the PreferencesStore that StorageSystem holds, so game
 * code needs a reference to neither. Reads, writes and deletes act on that store; Save alone goes
 * to StorageSystem itself.
 */
#include "platform/storage/Preferences.h"

#include "platform/storage/StorageSystem.h"

namespace engine {
namespace {

PreferencesStore& Store() {
    return StorageSystem::Instance().preferences();
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void Preferences::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}

std::string Preferences::GetString(std::string_view key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

bool Preferences::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Preferences::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Preferences::DeleteAll() {
    Store().DeleteAll();
}
// The store can only write into a transaction that is already open, so the commit is asked of the
// storage system. SaveFiles::Flush makes the same call.
bool Preferences::Save() {
    return StorageSystem::Instance().Commit();
}

// Returns a copy, which later changes to the store do not affect.
std::map<std::string, PreferenceValue> Preferences::Entries() {
    return Store().Entries();
}

}  // namespace engine
