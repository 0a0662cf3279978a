#pragma once
// Owner of `ringshot.db` and of the two stores that live in it (preferences, save files).
//
// Write-behind: the stores change only memory; the changes of a frame are committed in ONE
// transaction at the end of that frame (EndOfFrame), at every explicit flush
// (Preferences::Save, SaveFiles::Save...) and at quit. A killed process loses at most the
// frame it was in, and the database always holds whole transactions.
//
// Before Open (and after Close) the stores work from memory alone, so code and tests that
// never open a data folder can still read and write preferences.
// Main thread only, like the rest of the frame.

#include "platform/core/EngineSystem.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/SaveFileStore.h"
#include "platform/storage/StorageDatabase.h"

#include <cstdint>
#include <filesystem>

namespace engine {

class StorageSystem : public EngineSystem {
public:
    /// File name of the database inside the data folder.
    static constexpr const char* kDatabaseName = "ringshot.db";

    /// The instance behind the Preferences and SaveFiles facades (lives for the whole run).
    static StorageSystem& Instance();

    StorageSystem() = default;
    ~StorageSystem() override;
    StorageSystem(const StorageSystem&) = delete;
    StorageSystem& operator=(const StorageSystem&) = delete;

    /// Opens `folder`/ringshot.db (creating folder and file) and loads it into memory,
    /// replacing whatever memory held. A database that cannot be read is set aside and the
    /// stores start empty. Returns false when no database could be opened at all (logged);
    /// the stores then keep working from memory.
    bool Open(const std::filesystem::path& folder);
    /// Opens the database of the data folder (DataFolder::Root()).
    bool Open();
    /// Commits, closes the database and empties the stores.
    void Close();
    bool IsOpen() const { return db_.IsOpen(); }
    /// Path of the open database (empty when closed).
    const std::filesystem::path& DatabasePath() const { return databasePath_; }

    /// Writes every pending change in one transaction. Returns false when the write failed;
    /// the changes then stay pending and the next commit tries again.
    bool Commit();
    /// Transactions committed since start (each frame with changes adds one).
    std::uint64_t CommitCount() const { return commitCount_; }

    PreferencesStore& preferences() { return preferences_; }
    SaveFileStore& saveFiles() { return saveFiles_; }

    /// End of the frame: commit what the frame changed.
    void EndOfFrame() override;
    /// Application quit: commit whatever is left.
    void Quit() override;
    /// Last within each hook, after every system that could still write.
    int SystemOrder() const override { return 1000; }

private:
    StorageDatabase::Result OpenAndLoad();

    StorageDatabase db_;
    std::filesystem::path databasePath_;
    PreferencesStore preferences_;
    SaveFileStore saveFiles_;
    std::uint64_t commitCount_ = 0;
    bool commitFailing_ = false;  // the failure was logged; stay quiet until a commit works
};

}  // namespace engine
