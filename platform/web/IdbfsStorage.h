#pragma once
// The data folder of the web build lives in the browser's IndexedDB: IDBFS keeps the files in
// memory and copies them to IndexedDB on a flush. Flushes follow the storage's commits (the
// frames' changes, committed here at most every kCommitFlushSeconds; an explicit save), run
// every few seconds for whole-file writes, and run at once when the page is hidden, since a
// phone may close a backgrounded page without any quit. What is written while the page goes
// away is also kept in localStorage (written at once, where an IndexedDB transaction of a
// closing page may be cut off) until a later flush has copied it. One copy runs at a time; a
// flush asked for meanwhile runs right after it.

#include "platform/core/EngineSystem.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class StorageSystem;

class IdbfsStorage : public EngineSystem {
public:
    /// Seconds between the flushes that catch whole-file writes (a flush with nothing new to
    /// copy costs a look at the folder's few files).
    static constexpr double kSweepSeconds = 2.0;
    /// Seconds at least between two flushes that follow commits: a game that commits in most
    /// frames would otherwise copy the folder in most frames (a look at every file each time).
    static constexpr double kCommitFlushSeconds = 1.0;

    /// Mounts IndexedDB at `folder` and loads what it holds; `ready` runs once it is loaded
    /// (also when it could not be: the game then starts from its defaults, and says so in the log).
    static void Mount(const std::string& folder, std::function<void()> ready);
    /// Copies the folder to IndexedDB.
    static void Flush();
    /// Flushes that have finished without an error since the start.
    static std::uint64_t FlushCount();

    /// Takes over the storage's commits: the frames' changes are committed right before each
    /// flush that follows them, since the files in memory keep nothing until they are copied
    /// (and a commit a frame was a transaction of file writes through JavaScript in most frames).
    explicit IdbfsStorage(StorageSystem& storage);
    /// The page is going away: commits what memory holds and writes the folder to localStorage
    /// and to IndexedDB in a transaction started at once (a flush otherwise).
    void PageHidden();

    void EndOfFrame() override;
    /// After the storage's own commit at the end of the frame.
    int SystemOrder() const override { return 1100; }

private:
    StorageSystem& storage_;
    std::uint64_t flushedCommits_ = 0;
    double lastSweep_ = 0.0;
    double lastCommit_ = 0.0;
};

}  // namespace engine
