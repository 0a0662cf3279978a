// Hitches: the real game from its splash, headless and autoplayed, frame by frame. The figure
// is the slowest frame once the splash has gone, level changes included.
#include "HeadlessGame.h"
#include "level/LevelManager.h"
#include "platform/base/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Time.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

namespace {

using Game::Scripts::LevelManagement::LevelManager;
using ringshot::HeadlessGame;

// Long enough for the autoplayer to win several levels.
constexpr int kFramesAfterSplash = 60 * 120;

// The main thread's CPU time, ms: what the frame cost, without the waits of a shared machine.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}

bool InGame(HeadlessGame& game) {
    return game.app().Scenes().GetActiveScene().name() == "Game";
}

// From a fresh data folder: the splash, then two minutes of autoplay. Reports the slowest frame
// after the splash (ms), the frame it was (counted from the first game frame), the splash's
// frames and the levels begun. RINGSHOT_HITCH_TOP=N prints the N slowest frames,
// RINGSHOT_HITCH_FRAMES=N plays N frames instead (for a profile of the start).
void BM_ShooterWorstFrameAfterSplash(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const char* top = std::getenv("RINGSHOT_HITCH_TOP");
    for (auto _ : state) {
        engine::testing::TempFolder data;
        HeadlessGame::Setup setup;
        setup.dataDir = data.path();
        setup.scene = "Splash";
        setup.autoplay = true;
        HeadlessGame game(setup);
        if (!game.ok()) {
            state.SkipWithError("the game did not load");
            return;
        }
        int splashFrames = 0;
        for (; !InGame(game) && splashFrames < 600; ++splashFrames) game.Step(1);
        if (!InGame(game)) {
            state.SkipWithError("the splash never went");
            return;
        }
        std::vector<std::pair<double, int>> frames;
        const char* count = std::getenv("RINGSHOT_HITCH_FRAMES");
        const int frameCount = count ? std::atoi(count) : kFramesAfterSplash;
        frames.reserve(static_cast<std::size_t>(frameCount));
        int levels = 0, lastIndex = -1;
        for (int i = 0; i < frameCount; ++i) {
            const double start = ThreadMs();
            game.Step(1);
            frames.emplace_back(ThreadMs() - start, i);
            if (LevelManager* manager = LevelManager::Instance(); manager && manager->CurrentLevel()) {
                const int index = manager->DisplayingLevelIdx();
                if (index != lastIndex) ++levels, lastIndex = index;
            }
        }
        std::sort(frames.begin(), frames.end(), std::greater<>());
        state.counters["worst_ms"] = frames.front().first;
        state.counters["worst_frame"] = frames.front().second;
        state.counters["splash_frames"] = splashFrames;
        state.counters["levels"] = levels;
        if (top)
            for (int i = 0; i < std::atoi(top) && i < static_cast<int>(frames.size()); ++i)
                std::printf("  frame %5d  %7.3f ms\n", frames[i].second, frames[i].first);
    }
}
BENCHMARK(BM_ShooterWorstFrameAfterSplash)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
