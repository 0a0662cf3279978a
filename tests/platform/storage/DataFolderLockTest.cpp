/*
 * Checks that a data folder has one holder at a time, across processes and within one. A forked
 * child takes the lock and reports over a pipe, the parent is then refused and compares the
 * reported holder with the child's pid, and after the child has exited the parent can take the
 * folder itself. The second test does the same with two lock objects in one process and follows
 * ownership through a move and a release.
 */
#include "platform/base/Log.h"
#include "platform/storage/DataFolderLock.h"
#include "support/LogCapture.h"

#include "TempDataFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace engine {
namespace {

// A child process that takes the lock, says so through a pipe, and holds it until told to go.
class LockHoldingChild {
public:
    // Returns only after the child has reported, so held() is final by then. If a pipe cannot be
    // made, the pid stays -1 and Finish has nothing to do.
    explicit LockHoldingChild(const std::filesystem::path& folder) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        pid_ = ::fork();
        // The child drops its copy of the release pipe's write end; if it kept it, its read below
        // would never see the end of the pipe.
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            DataFolderLock lock = DataFolderLock::TryAcquire(folder);
            const char held = lock.IsHeld() ? '1' : '0';
            (void)!::write(ready[1], &held, 1);
            char go;
            (void)!::read(release[0], &go, 1);  // returns when the parent closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        releaseFd_ = release[1];
        char held = '0';
        // Reads nothing if the child dies before reporting, which counts as not held. This relies
        // on the parent having closed its own write end above.
        if (::read(ready[0], &held, 1) != 1) held = '0';
        ::close(ready[0]);
        held_ = held == '1';
    }
    ~LockHoldingChild() { Finish(); }

    pid_t pid() const { return pid_; }
    bool held() const { return held_; }
    // Closes the pipe before waiting, since the child exits only once its read returns. Resetting
    // both fields lets the destructor run after an explicit call without closing or waiting twice.
    void Finish() {
        if (releaseFd_ >= 0) ::close(releaseFd_);
        releaseFd_ = -1;
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int releaseFd_ = -1;
    bool held_ = false;
};

TEST(DataFolderLock, SecondProcessIsRefusedWithTheHoldersPid) {
    testing::TempDataFolder folder;
    LockHoldingChild child(folder.path());
    ASSERT_TRUE(child.held());

    LogCapture capture;
    DataFolderLock refused = DataFolderLock::TryAcquire(folder.path());
    EXPECT_FALSE(refused.IsHeld());
    EXPECT_EQ(refused.HolderPid(), child.pid());
    EXPECT_NE(refused.Message().find("pid " + std::to_string(child.pid())), std::string::npos)
        << refused.Message();
    EXPECT_EQ(capture.Texts(LogLevel::Error), std::vector<std::string>{refused.Message()});

    // The holder's exit frees the folder.
    child.Finish();
    DataFolderLock taken = DataFolderLock::TryAcquire(folder.path());
    EXPECT_TRUE(taken.IsHeld());
    EXPECT_TRUE(taken.Message().empty());
}

TEST(DataFolderLock, HeldUntilReleasedEvenWithinOneProcess) {
    testing::TempDataFolder folder;
    DataFolderLock first = DataFolderLock::TryAcquire(folder.path());
    ASSERT_TRUE(first.IsHeld());
    {
        LogCapture capture;
        DataFolderLock second = DataFolderLock::TryAcquire(folder.path());
        EXPECT_FALSE(second.IsHeld());
        EXPECT_EQ(second.HolderPid(), ::getpid());
    }
    // After the move only the new object owns the lock, so releasing that one must be enough to
    // free the folder for the last line.
    DataFolderLock moved = std::move(first);
    EXPECT_FALSE(first.IsHeld());
    EXPECT_TRUE(moved.IsHeld());
    moved.Release();
    EXPECT_TRUE(DataFolderLock::TryAcquire(folder.path()).IsHeld());
}

}  // namespace
}  // namespace engine
