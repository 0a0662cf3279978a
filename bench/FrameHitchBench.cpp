// Hitches: the real game from its splash, headless and autoplayed, frame by frame. The figure
// is the slowest frame once the splash has gone, level changes included.
#include "HeadlessGame.h"
#include "ThreadClock.h"
#include "level/LevelManager.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Time.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using Game::Scripts::LevelManagement::LevelManager;
using ringshot::HeadlessGame;

// Long enough for the autoplayer to win several levels.
constexpr int kFramesAfterSplash = 60 * 120;

bool InGame(HeadlessGame& game) {
    return game.app().Scenes().GetActiveScene().name() == "Game";
}

/// One replay: the splash, then `frames` frames of autoplay. Per frame after the splash: main-thread
/// CPU ms and wall ms. Empty when the game did not come up.
struct Replay {
    std::vector<double> cpu, wall;
    /// The frames at which a level began: the same in every replay, or the replays differ.
    std::vector<int> levelStarts;
    int splashFrames = 0;
    int levels = 0;
};

/// `profiled`: the one frame (from the first game frame) whose instructions callgrind collects.
Replay Play(int startAt, int frameCount, int profiled) {
    Replay replay;
    engine::Random::Seed(7);
    engine::testing::TempFolder data;
    HeadlessGame::Setup setup;
    setup.dataDir = data.path();
    setup.scene = "Splash";
    setup.autoplay = true;
    if (startAt == 1) {
        // A returning player on the last authored levels with every upgrade: the biggest levels,
        // then random ones past the list, won quickly one after another.
        setup.intPreferences = {{"Tutorial", 1},       {"CurrentLevelIndex", 12}, {"DisplayingLevel", 13},
                                {"UpgradoOne", 100},   {"UpgradoTwo", 1000},      {"UpgradoThree", 1000},
                                {"UpgradeTarret", 99}, {"UpgradeInfinity", 20}};
        setup.floatPreferences = {{"UpgradeCoolDown", 0.3f}};
    }
    HeadlessGame game(setup);
    if (!game.ok()) return replay;
    for (; !InGame(game) && replay.splashFrames < 600; ++replay.splashFrames) game.Step(1);
    if (!InGame(game)) return replay;
    int lastIndex = -1;
    for (int i = 0; i < frameCount; ++i) {
        const double start = bench::ThreadCpuMs();
        const auto wallStart = std::chrono::steady_clock::now();
        if (i == profiled) CALLGRIND_TOGGLE_COLLECT;
        game.Step(1);
        if (i == profiled) CALLGRIND_TOGGLE_COLLECT;
        replay.cpu.push_back(bench::ThreadCpuMs() - start);
        replay.wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count());
        if (LevelManager* manager = LevelManager::Instance(); manager && manager->CurrentLevel()) {
            const int index = manager->DisplayingLevelIdx();
            if (index != lastIndex) ++replay.levels, lastIndex = index, replay.levelStarts.push_back(i);
        }
    }
    return replay;
}

// The splash, then two minutes of autoplay, from a fresh data folder (0) or a veteran's (1),
// replayed three times: the same seed and input make every replay the same frames, so each
// frame's cost is taken as its least over the replays, which keeps a busy machine's stalls
// out. Reports the slowest frame after the splash by that measure in main-thread CPU time
// (worst_ms) and in wall time (worst_wall_ms), the frame it was (from the first game frame),
// the splash's frames, the levels begun, and the mean frame from 600 to 1200
// (frame_600_1200_ms). RINGSHOT_HITCH_TOP=N prints the N slowest frames,
// RINGSHOT_HITCH_FRAMES=N plays N frames instead (for a profile of the start).
// RINGSHOT_HITCH_PROFILE=N plays one replay up to frame N and has callgrind collect that frame
// alone (run under `valgrind --tool=callgrind --collect-atstart=no`).
void BM_ShooterWorstFrameAfterSplash(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const char* top = std::getenv("RINGSHOT_HITCH_TOP");
    const char* count = std::getenv("RINGSHOT_HITCH_FRAMES");
    const char* profile = std::getenv("RINGSHOT_HITCH_PROFILE");
    const int profiled = profile ? std::atoi(profile) : -1;
    const int frameCount = profile ? profiled + 1 : count ? std::atoi(count) : kFramesAfterSplash;
    const int replays = profile ? 1 : 3;
    for (auto _ : state) {
        Replay least;
        for (int r = 0; r < replays; ++r) {
            Replay replay = Play(static_cast<int>(state.range(0)), frameCount, profiled);
            if (replay.cpu.size() != static_cast<std::size_t>(frameCount)) {
                state.SkipWithError("the game did not come up after its splash");
                return;
            }
            if (r == 0) {
                least = std::move(replay);
                continue;
            }
            if (replay.levelStarts != least.levelStarts) {
                state.SkipWithError("the replays played differently");
                return;
            }
            for (std::size_t i = 0; i < least.cpu.size(); ++i) {
                least.cpu[i] = std::min(least.cpu[i], replay.cpu[i]);
                least.wall[i] = std::min(least.wall[i], replay.wall[i]);
            }
        }
        std::vector<std::pair<double, int>> frames;
        for (std::size_t i = 0; i < least.cpu.size(); ++i)
            frames.emplace_back(least.cpu[i], static_cast<int>(i));
        std::sort(frames.begin(), frames.end(), std::greater<>());
        state.counters["worst_ms"] = frames.front().first;
        state.counters["worst_wall_ms"] = *std::max_element(least.wall.begin(), least.wall.end());
        state.counters["worst_frame"] = frames.front().second;
        state.counters["splash_frames"] = least.splashFrames;
        state.counters["levels"] = least.levels;
        // A frame of steady play, as the web build's figure is taken: frames 600 to 1200.
        if (least.cpu.size() >= 1200) {
            double sum = 0.0;
            for (std::size_t i = 600; i < 1200; ++i) sum += least.cpu[i];
            state.counters["frame_600_1200_ms"] = sum / 600.0;
        }
        if (top) {
            std::vector<std::pair<double, int>> walls;
            for (std::size_t i = 0; i < least.wall.size(); ++i)
                walls.emplace_back(least.wall[i], static_cast<int>(i));
            std::sort(walls.begin(), walls.end(), std::greater<>());
            for (int i = 0; i < std::atoi(top) && i < static_cast<int>(frames.size()); ++i)
                std::printf("  frame %5d  %7.3f ms CPU    frame %5d  %7.3f ms wall\n", frames[i].second,
                            frames[i].first, walls[i].second, walls[i].first);
        }
    }
}
// 0: a first launch; 1: a veteran on the last authored levels.
BENCHMARK(BM_ShooterWorstFrameAfterSplash)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
