// The web build's frame figure, natively: the page's `?autoplay&fixedstep&seed=7` run as the
// frame benchmark of web/browser-test.js plays it (a first launch from the splash, one 1/60 s
// step a frame, the autoplayers tapping and buying, a 390x844 touch screen), timed by the same
// meter over the same frames (app/FrameCostMeter). There is no window, so no draw: the figure
// is the page's, the frame's work less its draw.
#include "FrameCostMeter.h"
#include "HeadlessGame.h"
#include "IdleAutoplayer.h"
#include "SaveNotice.h"
#include "platform/base/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Camera.h"
#include "platform/storage/StorageSystem.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

using ringshot::FrameCostMeter;
using ringshot::HeadlessGame;

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}

// One run a repetition (`--benchmark_repetitions=N` for a spread): counter frame_ms is the
// figure, cpu_frame_ms the main thread's CPU time over the same frames.
void BM_WebFrameNative(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        engine::testing::TempFolder data;
        // The page's other systems (its window's draw aside), outliving the game they serve.
        ringshot::IdleAutoplayer idleAutoplayer;
        ringshot::SaveNotice saveNotice(engine::StorageSystem::Instance());
        HeadlessGame::Setup setup;
        setup.dataDir = data.path();
        setup.scene = "Splash";
        setup.autoplay = true;
        setup.seed = 7;
        HeadlessGame game(setup);
        if (!game.ok()) {
            state.SkipWithError("the game did not load");
            return;
        }
        game.app().AddSystem(&idleAutoplayer);
        game.app().AddSystem(&saveNotice);
        // The page's screen.
        game.input().SetTouchSupported(true);
        game.input().ResizeScreen(0, 390, 844);
        engine::Camera::SetScreenSize(390, 844);

        FrameCostMeter meter;
        double cpuMs = 0.0;
        for (int frame = 0; !meter.done() && frame < 10 * FrameCostMeter::kMeasuredFrames; ++frame) {
            const bool measured = meter.played() >= FrameCostMeter::kSkippedFrames;
            const double cpuStart = ThreadMs();
            meter.BeginFrame();
            game.Step(1);
            meter.EndFrame(game.app().Scenes().GetActiveScene().name() == "Game", 0.0);
            if (measured) cpuMs += ThreadMs() - cpuStart;
        }
        if (!meter.done()) {
            state.SkipWithError("the game did not come up after its splash");
            return;
        }
        state.counters["frame_ms"] = meter.workMs();
        state.counters["cpu_frame_ms"] = cpuMs / FrameCostMeter::kMeasuredFrames;
    }
}
BENCHMARK(BM_WebFrameNative)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
