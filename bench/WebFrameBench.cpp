// The web build's frame figure, natively: the page's `?autoplay&fixedstep&seed=7` run as the
// frame benchmark of web/browser-test.js plays it (app/WebFrameRun.h), timed by the same meter
// over the same frames (app/FrameCostMeter). There is no window, so no draw: the figure is the
// page's, the frame's work less its draw.
#include "ThreadClock.h"
#include "WebFrameRun.h"
#include "platform/base/Log.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

// One run a repetition (`--benchmark_repetitions=N` for a spread): counter frame_ms is the
// figure, cpu_frame_ms the main thread's CPU time over the same frames, physics_ms the physics
// step's share of the figure.
// Argument 1: the caches are evicted between frames (ringshot::EvictCaches), the frame as it
// runs after the browser's other threads had the core; 2: the thread sleeps 15 ms between
// frames, as a page's does between its display frames.
void BM_WebFrameNative(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const bool cold = state.range(0) == 1;
    const bool idle = state.range(0) == 2;
    for (auto _ : state) {
        engine::testing::TempFolder data;
        ringshot::WebFrameRunOptions options;
        options.cpuClock = bench::ThreadCpuMs;
        if (cold) options.betweenFrames = ringshot::EvictCaches;
        if (idle) options.betweenFrames = [] { std::this_thread::sleep_for(std::chrono::milliseconds(15)); };
        const ringshot::WebFrameFigures figures = ringshot::PlayWebFrameRun(data.path(), options);
        if (!figures.ok) {
            state.SkipWithError("the game did not come up after its splash");
            return;
        }
        state.counters["frame_ms"] = figures.frameMs;
        state.counters["cpu_frame_ms"] = figures.cpuFrameMs;
        state.counters["physics_ms"] = figures.physicsPushMs + figures.physicsSimulateMs +
                                       figures.physicsWriteBackMs + figures.physicsContactMs;
        state.counters["bullet_ms"] = figures.physicsSimulateMs;
    }
}
BENCHMARK(BM_WebFrameNative)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
