#include "platform/storage/StorageSystem.h"

#include "platform/base/Log.h"
#include "platform/base/ThreadOwned.h"
#include "platform/storage/CorruptFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

namespace engine {

StorageSystem& StorageSystem::Instance() {
    // Never destroyed: a destructor at exit would run after the log is gone.
    static thread_local ThreadOwned<StorageSystem> instance(new StorageSystem());
    return instance.get();
}

StorageSystem::~StorageSystem() {
    Close();
}

bool StorageSystem::Open() {
    const std::filesystem::path root = DataFolder::Root();
    if (root.empty()) {
        // Root() has said why; nothing can be written anywhere this run.
        Close();
        trouble_ = Trouble::NotOpened;
        DataFolder::SetReadOnly("the data folder cannot be created");
        return false;
    }
    return Open(root);
}

bool StorageSystem::Open(const std::filesystem::path& folder) {
    Close();
    quitSaveFailed_ = false;
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    databasePath_ = folder / kDatabaseName;

    StorageDatabase::Result result = OpenAndLoad();
    bool told = false;
    if (result.status == StorageStatus::Unreadable) {
        // The bytes are bad: keep them for a post-mortem and start from defaults.
        // SetAside logs the one error line either way.
        if (CorruptFile::SetAside(databasePath_, result.reason))
            result = OpenAndLoad();
        else
            told = true;
    }
    if (!result.ok()) {
        const std::string problem =
            fmt::format("{} cannot be opened ({})", databasePath_.string(), result.reason);
        if (!told)
            Log::Error("{}; nothing is saved this run, and what the folder holds stays as it is", problem);
        Close();
        trouble_ = Trouble::NotOpened;
        DataFolder::SetReadOnly(problem);
        return false;
    }
    DataFolder::ClearReadOnly();
    // From now on a frame never waits for a lock: a commit that cannot get in fails at once
    // and is tried again later.
    db_.SetBusyTimeout(0);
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
    FileStore::FlushWrites();
    if (db_.IsOpen()) {
        db_.SetBusyTimeout(kQuitBusyTimeoutMs);
        quitSaveFailed_ = !Commit();
    }
    db_.Close();
    databasePath_.clear();
    preferences_.Clear();
    saveFiles_.Clear();
    commitFailing_ = false;
    trouble_ = Trouble::None;
    frame_ = retryFrame_ = retryDelay_ = quietFrames_ = 0;
    framesPerCommit_ = 1;
    logHasCommits_ = false;
}

WriteFailure StorageSystem::WriteChanges(std::string& reason) {
    if (db_.Begin() && preferences_.WriteChanges(db_) && saveFiles_.WriteChanges(db_) && db_.Commit())
        return WriteFailure::None;
    const WriteFailure failure = db_.LastWriteFailure();
    reason = db_.LastError();
    db_.Rollback();
    return failure == WriteFailure::None ? WriteFailure::Other : failure;
}

bool StorageSystem::Commit() {
    if (!preferences_.HasChanges() && !saveFiles_.HasChanges()) return true;
    if (!db_.IsOpen()) {
        // Memory only: the values stay readable, there is nowhere to write them.
        preferences_.MarkCommitted();
        saveFiles_.MarkCommitted();
        return true;
    }
    std::string reason;
    WriteFailure failure = WriteChanges(reason);
    if (failure == WriteFailure::Full) {
        // Often the log itself fills the disk: folded into the file and cut back, it gives its
        // space back and the same changes fit.
        db_.Checkpoint();
        failure = WriteChanges(reason);
    }
    if (failure != WriteFailure::None) {
        trouble_ = failure == WriteFailure::Full   ? Trouble::StorageFull
                   : failure == WriteFailure::Busy ? Trouble::StorageBusy
                                                   : Trouble::StorageFailing;
        if (!commitFailing_)
            Log::Error(
                "Saving to {} failed ({}); the file keeps the last saved progress, the changes are kept "
                "in memory and saving is tried again",
                databasePath_.string(), reason);
        commitFailing_ = true;
        return false;
    }
    if (commitFailing_) Log::Info("Saving to {} works again", databasePath_.string());
    commitFailing_ = false;
    trouble_ = Trouble::None;
    retryFrame_ = retryDelay_ = 0;
    quietFrames_ = 0;
    logHasCommits_ = true;
    preferences_.MarkCommitted();
    saveFiles_.MarkCommitted();
    ++commitCount_;
    return true;
}

bool StorageSystem::CommitForFrame() {
    if (Commit()) return true;
    // A full disk or a held lock rarely clears within a frame; trying every frame would only
    // cost time and fill the log with retries.
    retryDelay_ = retryDelay_ == 0 ? kFirstRetryFrames : std::min(retryDelay_ * 2, kMaxRetryFrames);
    retryFrame_ = frame_ + retryDelay_;
    return false;
}

void StorageSystem::EndOfFrame() {
    ++frame_;
    // A background write that failed is logged in the frame after it is known.
    FileStore::ReportFinishedWrites();
    if (!db_.IsOpen() || preferences_.HasChanges() || saveFiles_.HasChanges()) {
        quietFrames_ = 0;
        if (frame_ >= retryFrame_ && frame_ % framesPerCommit_ == 0) CommitForFrame();
        return;
    }
    // A quiet moment: fold the log into the file while nothing is being written.
    if (logHasCommits_ && ++quietFrames_ >= kQuietFrames) {
        quietFrames_ = 0;
        if (db_.Checkpoint()) logHasCommits_ = false;
    }
}

void StorageSystem::Quit() {
    FileStore::FlushWrites();
    if (!db_.IsOpen()) {
        quitSaveFailed_ = trouble_ == Trouble::NotOpened;
        Commit();
        return;
    }
    db_.SetBusyTimeout(kQuitBusyTimeoutMs);
    quitSaveFailed_ = !Commit();
}

void StorageSystem::Hidden() {
    FileStore::FlushWrites();
}

}  // namespace engine
