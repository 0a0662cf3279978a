// The analytics file holds whole lines only, even when the disk refuses part of a write, and
// stays bounded by moving to one backup past its size limit.
#include "platform/services/Analytics.h"

#include "platform/storage/TempDataFolder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

namespace engine {
namespace {

using Vantrock::Analytics;

// Files of this process may not grow past `bytes` while it lives (EFBIG, as a full disk).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST(AnalyticsFile, ALineTheDiskCutsShortIsTakenBackWhole) {
    testing::TempDataFolder folder;
    const std::filesystem::path file = folder / Analytics::kFileName;
    Analytics::LevelStarted(1);
    const std::string before = testing::TempDataFolder::ReadBytes(file);
    ASSERT_FALSE(before.empty());
    {
        // Room for half of the next line.
        FileSizeLimit limit(before.size() + before.size() / 2);
        LogCapture capture;
        Analytics::LevelCompleted(1);
        EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 1u);
    }
    EXPECT_EQ(testing::TempDataFolder::ReadBytes(file), before);
    Analytics::LevelCompleted(1);
    const std::string after = testing::TempDataFolder::ReadBytes(file);
    ASSERT_TRUE(after.starts_with(before));
    const nlohmann::json next = nlohmann::json::parse(after.substr(before.size()), nullptr, false);
    EXPECT_EQ(next.value("event", ""), "level_completed") << after;
}

TEST(AnalyticsFile, PastItsLimitTheFileMovesToOneBackup) {
    testing::TempDataFolder folder;
    const std::filesystem::path file = folder / Analytics::kFileName;
    const std::string line(100, 'x');
    for (std::uintmax_t written = 0; written + 101 <= Analytics::kMaxFileBytes; written += 101)
        ASSERT_TRUE(Analytics::Append(file, line + "\n"));
    const std::uintmax_t full = std::filesystem::file_size(file);
    const std::string next = std::string(120, 'n') + "\n";  // longer than the room left
    ASSERT_TRUE(Analytics::Append(file, next));
    EXPECT_EQ(std::filesystem::file_size(folder / "analytics.jsonl.1"), full);
    EXPECT_EQ(testing::TempDataFolder::ReadBytes(file), next);
    // The next rotation replaces the older backup: two files at most.
    ASSERT_TRUE(Analytics::Append(file, std::string(Analytics::kMaxFileBytes, 'y') + "\n"));
    ASSERT_TRUE(Analytics::Append(file, "third\n"));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"analytics.jsonl", "analytics.jsonl.1"}));
    EXPECT_EQ(testing::TempDataFolder::ReadBytes(file), "third\n");
}

}  // namespace
}  // namespace engine
