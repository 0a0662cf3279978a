// The balancing simulator: the shipped campaign played by the default simulated player (4 taps a
// second, cheapest upgrade first), every seed a whole headless game on a thread of its own.
// Budget: 30 levels x 8 seeds in 30 s of wall time on 2 cores (`taskset -c 0,1`).
#include "Simulator.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SimulateCampaign(benchmark::State& state) {
    ringshot::SimulationSettings settings;
    settings.levels = static_cast<int>(state.range(0));
    settings.seeds = static_cast<int>(state.range(1));
    settings.threads = 2;
    double gameSeconds = 0.0;
    for (auto _ : state) {
        const std::vector<ringshot::SeedRun> runs = ringshot::SimulateSeeds(settings);
        gameSeconds = 0.0;
        for (const ringshot::SeedRun& run : runs) {
            if (!run.error.empty()) state.SkipWithError(run.error.c_str());
            for (const ringshot::LevelRecord& level : run.levels) gameSeconds += level.seconds;
        }
    }
    state.counters["game_s"] = gameSeconds;
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulateCampaign)
    ->Args({30, 8})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1)
    ->MeasureProcessCPUTime();

}  // namespace
