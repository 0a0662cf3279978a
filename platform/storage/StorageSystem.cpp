#include "platform/storage/StorageSystem.h"

#include "platform/base/Log.h"
#include "platform/storage/CorruptFile.h"
#include "platform/storage/DataFolder.h"

#include <system_error>

namespace engine {

StorageSystem& StorageSystem::Instance() {
    // Never destroyed: a destructor at exit would run after the log is gone.
    static StorageSystem* instance = new StorageSystem();
    return *instance;
}

StorageSystem::~StorageSystem() {
    Close();
}

bool StorageSystem::Open() {
    const std::filesystem::path root = DataFolder::Root();
    if (root.empty()) {
        Close();
        return false;
    }
    return Open(root);
}

bool StorageSystem::Open(const std::filesystem::path& folder) {
    Close();
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    databasePath_ = folder / kDatabaseName;

    StorageDatabase::Result result = OpenAndLoad();
    if (result.status == StorageStatus::Unreadable) {
        // The bytes are bad: keep them for a post-mortem and start from defaults.
        // SetAside logs the one error line either way.
        if (!CorruptFile::SetAside(databasePath_, result.reason)) {
            Close();
            return false;
        }
        result = OpenAndLoad();
    }
    if (!result.ok()) {
        Log::Error("{} cannot be opened ({}); preferences and save files are kept in memory only",
                   databasePath_.string(), result.reason);
        Close();
        return false;
    }
    return true;
}

StorageDatabase::Result StorageSystem::OpenAndLoad() {
    preferences_.Clear();
    saveFiles_.Clear();
    StorageDatabase::Result result = db_.Open(databasePath_);
    if (result.ok())
        result = db_.ReadPreferences([this](std::string key, PreferenceValue value) {
            preferences_.Load(std::move(key), std::move(value));
        });
    if (result.ok())
        result = db_.ReadSaveEntries([this](std::string file, std::string key, std::string_view json) {
            saveFiles_.Load(std::move(file), std::move(key), json);
        });
    // The file must be closed before it can be set aside or left alone.
    if (!result.ok()) db_.Close();
    return result;
}

void StorageSystem::Close() {
    if (db_.IsOpen()) Commit();
    db_.Close();
    databasePath_.clear();
    preferences_.Clear();
    saveFiles_.Clear();
    commitFailing_ = false;
}

bool StorageSystem::Commit() {
    if (!preferences_.HasChanges() && !saveFiles_.HasChanges()) return true;
    if (!db_.IsOpen()) {
        // Memory only: the values stay readable, there is nowhere to write them.
        preferences_.MarkCommitted();
        saveFiles_.MarkCommitted();
        return true;
    }
    const bool written =
        db_.Begin() && preferences_.WriteChanges(db_) && saveFiles_.WriteChanges(db_) && db_.Commit();
    if (!written) {
        const std::string reason = db_.LastError();
        db_.Rollback();
        if (!commitFailing_)
            Log::Error("Saving to {} failed ({}); the changes are kept and saved again next frame",
                       databasePath_.string(), reason);
        commitFailing_ = true;
        return false;
    }
    if (commitFailing_) Log::Info("Saving to {} works again", databasePath_.string());
    commitFailing_ = false;
    preferences_.MarkCommitted();
    saveFiles_.MarkCommitted();
    ++commitCount_;
    return true;
}

void StorageSystem::EndOfFrame() {
    Commit();
}

void StorageSystem::Quit() {
    Commit();
}

}  // namespace engine
