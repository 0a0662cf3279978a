// Preferences write-behind: what a write and an end-of-frame commit cost on the main thread.
#include "platform/base/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/StorageSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A data folder under /tmp for one benchmark run, removed afterwards.
class BenchDataFolder {
public:
    BenchDataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ringshot-storage-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::vector<std::string> MakeKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("key" + std::to_string(i));
    return keys;
}

// 10,000 preference writes spread over 100 frames: 100 writes, then the end-of-frame commit.
// Reports the mean time of one write and of one frame's commit.
void BM_PreferencesWriteBehind(benchmark::State& state) {
    constexpr int kFrames = 100;
    const int writesPerFrame = static_cast<int>(state.range(0));
    BenchDataFolder folder;
    engine::StorageSystem& storage = engine::StorageSystem::Instance();
    if (!storage.Open(folder.path())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    const std::vector<std::string> keys = MakeKeys(writesPerFrame);
    using Clock = std::chrono::steady_clock;
    Clock::duration writing{}, committing{};
    const std::uint64_t commitsBefore = storage.CommitCount();
    int value = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            const Clock::time_point start = Clock::now();
            for (const std::string& key : keys) engine::Preferences::SetInt(key, ++value);
            const Clock::time_point written = Clock::now();
            storage.EndOfFrame();
            committing += Clock::now() - written;
            writing += written - start;
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    const double writes = iterations * kFrames * writesPerFrame;
    const double commits = static_cast<double>(storage.CommitCount() - commitsBefore);
    state.counters["ns_per_write"] = std::chrono::duration<double, std::nano>(writing).count() / writes;
    state.counters["us_per_commit"] = std::chrono::duration<double, std::micro>(committing).count() / commits;
    state.counters["commits_per_iter"] = commits / iterations;
    state.SetItemsProcessed(static_cast<std::int64_t>(writes));
    storage.Close();
}
BENCHMARK(BM_PreferencesWriteBehind)->Arg(100)->Arg(1)->Unit(benchmark::kMillisecond);

// A read: what every GetInt in game code costs (memory only).
void BM_PreferencesRead(benchmark::State& state) {
    engine::StorageSystem::Instance().Close();  // memory only; reads never touch the file
    engine::Preferences::SetInt("MoneyCount", 42);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Preferences::GetInt("MoneyCount"));
    engine::Preferences::DeleteAll();
}
BENCHMARK(BM_PreferencesRead);

}  // namespace
