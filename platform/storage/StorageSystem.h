#pragma once
// Owner of `ringshot.db` and of the two stores that live in it (preferences, save files).
//
// Write-behind: the stores change only memory; the changes of a frame are committed in ONE
// transaction at the end of that frame (EndOfFrame), at every explicit flush
// (Preferences::Save, SaveFiles::Save...) and at quit. A killed process loses at most the
// frame it was in, and the database always holds whole transactions.
//
// Before Open (and after Close) the stores work from memory alone, so code and tests that
// never open a data folder can still read and write preferences. When Open fails (the file
// is locked, a link, the disk full or read-only) the data folder is made read-only for the
// run (DataFolder::SetReadOnly): the game plays from defaults, and writing anything else of
// the player's against them would destroy the progress the database still holds.
//
// A commit that fails (disk full, the file locked by another process) leaves the database at
// its last good transaction and the changes pending in memory. A frame never waits for a lock
// (busy timeout 0 after Open); frame commits back off after a failure (kFirstRetryFrames,
// doubling up to kMaxRetryFrames) while explicit flushes and the quit still try at once.
// The write-ahead log is kept small: auto-checkpoints with a size limit, a checkpoint after
// kQuietFrames without changes, and one when the disk is full, which frees its space.
// Main thread only, like the rest of the frame.

#include "platform/core/EngineSystem.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/SaveFileStore.h"
#include "platform/storage/StorageDatabase.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace engine {

class StorageSystem : public EngineSystem {
public:
    /// File name of the database inside the data folder.
    static constexpr const char* kDatabaseName = "ringshot.db";
    /// Frames without changes after which the log is folded into the file.
    static constexpr std::uint64_t kQuietFrames = 120;
    /// Frames a failed frame commit waits before the next try, and the cap of its doubling.
    static constexpr std::uint64_t kFirstRetryFrames = 30;
    static constexpr std::uint64_t kMaxRetryFrames = 600;
    /// How long the quit's commit waits for another connection's lock.
    static constexpr int kQuitBusyTimeoutMs = 1000;

    /// What keeps the player's progress from the disk right now.
    enum class Trouble {
        None,
        StorageFull,     ///< commits fail: the disk is full
        StorageBusy,     ///< commits fail: another process holds the database
        StorageFailing,  ///< commits fail for another reason
        NotOpened,       ///< the database could not be opened: nothing is saved this run
    };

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
    /// Frame commits every `frames` frames instead of every frame, until Close: for a data
    /// folder nobody reads back while the game runs (the simulator's), where writing each
    /// frame's changes costs time and keeps nothing. Explicit flushes and the quit still commit
    /// at once; a killed process loses up to that many frames.
    void SetFramesPerCommit(std::uint64_t frames) { framesPerCommit_ = frames > 0 ? frames : 1; }
    /// SetFramesPerCommit's "never": only Commit, an explicit save and the quit write. For a
    /// folder whose files keep nothing until someone copies them (the web page's, in memory
    /// until its copy to IndexedDB, which commits first).
    static constexpr std::uint64_t kNoFrameCommits = std::numeric_limits<std::uint64_t>::max();
    /// Transactions committed since start (each frame with changes adds one).
    std::uint64_t CommitCount() const { return commitCount_; }
    /// What keeps the changes from the disk (None while saving works).
    Trouble CurrentTrouble() const { return trouble_; }
    /// Whether the quit's commit failed, or found no database to write to because Open had
    /// failed: the progress of this run is not on disk.
    bool QuitSaveFailed() const { return quitSaveFailed_; }

    PreferencesStore& preferences() { return preferences_; }
    SaveFileStore& saveFiles() { return saveFiles_; }

    /// End of the frame: commit what the frame changed.
    void EndOfFrame() override;
    /// Application quit: commit whatever is left, and wait for the files still being written.
    void Quit() override;
    /// Focus lost or sent to the background: wait for the files still being written.
    void Hidden() override;
    /// Last within each hook, after every system that could still write.
    int SystemOrder() const override { return 1000; }

private:
    StorageDatabase::Result OpenAndLoad();
    /// Begin, write every change, commit; rolls back and returns the kind on failure.
    WriteFailure WriteChanges(std::string& reason);
    /// Commit() with the frame's retry bookkeeping.
    bool CommitForFrame();

    StorageDatabase db_;
    std::filesystem::path databasePath_;
    PreferencesStore preferences_;
    SaveFileStore saveFiles_;
    std::uint64_t commitCount_ = 0;
    bool commitFailing_ = false;  // the failure was logged; stay quiet until a commit works
    Trouble trouble_ = Trouble::None;
    bool quitSaveFailed_ = false;
    std::uint64_t frame_ = 0;            // EndOfFrame calls since Open
    std::uint64_t retryFrame_ = 0;       // the first frame a failed frame commit tries again
    std::uint64_t retryDelay_ = 0;       // frames of the last wait
    std::uint64_t quietFrames_ = 0;      // frames without changes since the last commit
    std::uint64_t framesPerCommit_ = 1;  // SetFramesPerCommit
    bool logHasCommits_ = false;         // commits since the last checkpoint
};

}  // namespace engine
