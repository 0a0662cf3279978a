// Writes left to the writer thread: in order, the newest text last, waited for by every read,
// write and folder change of the file store and by a lost focus, a pause and the quit; a
// failure is counted once known; a kill mid-write leaves the old text or the new one.
#include "platform/core/Application.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/StorageSystem.h"
#include "support/LogCapture.h"

#include "TempDataFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>

namespace engine {
namespace {

// Big enough that its write and sync take a while, so the writer is still busy when asked.
std::string Big(char fill, int index) {
    return std::to_string(index) + ":" + std::string(2 << 20, fill);
}

class BackgroundWriteTest : public ::testing::Test {
protected:
    testing::TempDataFolder folder;
};

TEST_F(BackgroundWriteTest, EveryCallOfTheStoreSeesTheLastTextGiven) {
    // Each step queues a burst of texts (the writer busy with the first, the rest waiting and
    // replaced), then asks the store something that must see the burst's last one.
    struct Step {
        const char* what;
        std::function<void(const std::string& last)> check;
    };
    const Step steps[] = {
        {"read", [](const std::string& last) { EXPECT_EQ(FileStore::ReadAllText("cell.json"), last); }},
        {"write at once",
         [this](const std::string&) {
             ASSERT_TRUE(FileStore::WriteAllText("cell.json", "at once"));
             FileStore::FlushWrites();
             EXPECT_EQ(testing::TempDataFolder::ReadBytes(folder / "cell.json"), "at once");
         }},
        {"flush",
         [this](const std::string& last) {
             FileStore::FlushWrites();
             EXPECT_EQ(testing::TempDataFolder::ReadBytes(folder / "cell.json"), last);
         }},
        {"delete",
         [](const std::string&) {
             ASSERT_TRUE(FileStore::Delete("cell.json"));
             FileStore::FlushWrites();
             EXPECT_FALSE(FileStore::Exists("cell.json"));
         }},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        std::string last;
        for (int i = 0; i < 6; ++i, ++index) {
            last = Big(static_cast<char>('a' + index % 26), index);
            ASSERT_TRUE(FileStore::WriteAllTextInBackground("cell.json", last));
        }
        step.check(last);
    }
    // No temporary file is left behind by the replaced texts.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

TEST_F(BackgroundWriteTest, AFolderChangeWritesTheQueuedTextsIntoTheOldFolder) {
    const std::string text = Big('x', 1);
    ASSERT_TRUE(FileStore::WriteAllTextInBackground("cell.json", text));
    testing::TempDataFolder other;  // another data folder from here on
    EXPECT_EQ(testing::TempDataFolder::ReadBytes(folder / "cell.json"), text);
    EXPECT_EQ(other.Names(), std::vector<std::string>{});
}

TEST_F(BackgroundWriteTest, AFailedWriteIsLoggedAndCountedOnceKnown) {
    // A folder under the file's name: the text is written, the rename over it fails.
    ASSERT_TRUE(FileStore::WriteAllText("cell.json/inner", "keep"));
    const std::uint64_t failed = FileStore::FailedWriteCount();
    LogCapture log;
    ASSERT_TRUE(FileStore::WriteAllTextInBackground("cell.json", Big('y', 2)));
    EXPECT_EQ(FileStore::FailedWriteCount(), failed + 1);
    EXPECT_NE(FileStore::LastWriteError(), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("cannot be replaced"), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(FileStore::ReadAllText("cell.json/inner"), "keep");

    ASSERT_TRUE(FileStore::WriteAllTextInBackground("other.json", "fine"));
    FileStore::FlushWrites();
    EXPECT_EQ(FileStore::LastWriteError(), 0);
    EXPECT_EQ(FileStore::FailedWriteCount(), failed + 1);
}

TEST_F(BackgroundWriteTest, FocusLossPauseAndQuitWaitForTheQueuedTexts) {
    StorageSystem& storage = StorageSystem::Instance();
    ASSERT_TRUE(storage.Open(folder.path()));
    struct Case {
        const char* what;
        std::function<void()> raise;
    };
    const Case cases[] = {
        {"focus lost", [] { Application::NotifyFocus(false); }},
        {"paused", [] { Application::NotifyPause(true); }},
        {"quit", [] {}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Application app;
        app.AddSystem(&storage);
        const std::string name = "file" + std::to_string(index) + ".json";
        const std::string text = Big('z', index++);
        ASSERT_TRUE(FileStore::WriteAllTextInBackground(name, text));
        c.raise();
        if (std::string(c.what) == "quit") app.Shutdown();
        // Read past the file store, which would wait for the writer itself.
        EXPECT_EQ(testing::TempDataFolder::ReadBytes(folder / name), text);
        app.RemoveSystem(&storage);
    }
    storage.Close();
}

TEST_F(BackgroundWriteTest, AForkedChildWritesWithAWriterOfItsOwn) {
    // The parent's writer thread runs; the child has none until it makes one.
    ASSERT_TRUE(FileStore::WriteAllTextInBackground("parent.json", Big('p', 0)));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(10);  // a child waiting for a writer it does not have ends here
        const bool queued = FileStore::WriteAllTextInBackground("child.json", "child");
        ::_exit(queued && FileStore::ReadAllText("child.json") == "child" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(FileStore::ReadAllText("parent.json"), Big('p', 0));
}

TEST_F(BackgroundWriteTest, AKillMidWriteLeavesTheOldTextOrTheNew) {
    const std::string first = Big('1', 1);
    const std::string second = Big('2', 2);
    ASSERT_TRUE(FileStore::WriteAllText("cell.json", first));
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicros(500, 20000);
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) FileStore::WriteAllTextInBackground("cell.json", i % 2 ? first : second);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::optional<std::string> text = FileStore::ReadAllText("cell.json");
        ASSERT_TRUE(text == first || text == second) << "a torn file of " << (text ? text->size() : 0);
    }
}

}  // namespace
}  // namespace engine
