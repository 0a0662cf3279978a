#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFiles.h"

#include "StorageFixture.h"
#include "support/LogCapture.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>

namespace engine {
namespace {

// Shared with the child: the last frame whose end-of-frame commit returned.
struct SharedProgress {
    std::atomic<int> committedFrame{-1};
};

// The child: frame after frame, write the frame number into three places (two preferences
// and a save file), commit at the end of the frame, then publish the number.
[[noreturn]] void RunFrames(const std::filesystem::path& folder, SharedProgress* progress) {
    Log::SetConsoleEnabled(false);
    StorageSystem& storage = StorageSystem::Instance();
    if (!storage.Open(folder)) ::_exit(2);
    int frame = Preferences::GetInt("counter");
    progress->committedFrame = frame;
    const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(5);  // parent gone
    while (std::chrono::steady_clock::now() < stop) {
        ++frame;
        Preferences::SetInt("counter", frame);
        Preferences::SetString("counter-text", std::to_string(frame));
        SaveFiles::SaveJson("frame", frame, "CrashData");
        storage.EndOfFrame();
        progress->committedFrame = frame;
    }
    ::_exit(0);
}

TEST(StorageCrash, AKilledProcessLeavesWholeFramesAndLosesAtMostTheCurrentOne) {
    testing::TempDataFolder folder;
    StorageSystem::Instance().Close();  // nothing open across fork
    void* shared =
        ::mmap(nullptr, sizeof(SharedProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* progress = new (shared) SharedProgress();

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicros(1000, 30000);
    const std::filesystem::path db = folder / StorageSystem::kDatabaseName;

    int lastSeen = 0;
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        progress->committedFrame = -1;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) RunFrames(folder.path(), progress);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
        const int published = progress->committedFrame.load();

        if (std::filesystem::exists(db)) {
            ASSERT_EQ(testing::RawQuery(db, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        }
        LogCapture capture;
        ASSERT_TRUE(StorageSystem::Instance().Open(folder.path()));
        EXPECT_TRUE(capture.Lines().empty()) << ::testing::PrintToString(capture.Texts());
        const int counter = Preferences::GetInt("counter");
        EXPECT_GE(counter, published);  // every published frame is on disk
        EXPECT_GE(counter, lastSeen);   // and nothing went back
        // One transaction per frame: all three writes of a frame, or none.
        EXPECT_EQ(Preferences::GetString("counter-text", "0"), std::to_string(counter));
        EXPECT_EQ(SaveFiles::Load("frame", "CrashData", 0), counter);
        lastSeen = counter;
        StorageSystem::Instance().Close();
    }
    EXPECT_GT(lastSeen, 50);  // the children did run frames
    ::munmap(shared, sizeof(SharedProgress));
}

}  // namespace
}  // namespace engine
