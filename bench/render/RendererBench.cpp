// CPU cost of one frame of the budget load (1,000 bricks, 500 balls, 200 text labels and
// the full HUD): building the RenderFrame, the renderer's CPU stage, GL submission, and
// the whole frame with the buffer swap (the frame rate a window sustains).
// The "CPU" column is the main thread's CPU time; on Mesa llvmpipe the driver's vertex
// processing runs on that thread too, and rasterisation on its own threads.

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "tests/render/MockShooterScene.h"
#include "tests/render/XvfbServer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace engine;

namespace {

struct BenchContext {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<test::MockShooterScene> scene;
    std::string error;
};

BenchContext& Context() {
    static BenchContext context = [] {
        BenchContext c;
        if (!test::XvfbServer::EnsureDisplay(&c.error)) return c;
        WindowSettings settings;
        settings.vsync = false;  // Measure the frame, not the display's refresh.
        c.window = Window::Open(settings, &c.error);
        if (!c.window) return c;
        c.renderer = Renderer::Create(*c.window, {}, &c.error);
        if (c.renderer)
            c.scene = std::make_unique<test::MockShooterScene>(c.renderer->Meshes(),
                                                               test::MockShooterScene::BudgetLoad());
        return c;
    }();
    return context;
}

bool Ready(benchmark::State& state) {
    if (Context().scene) return true;
    state.SkipWithError(("no GL context: " + Context().error).c_str());
    return false;
}

void Counters(benchmark::State& state, const RenderFrame& frame) {
    state.counters["meshes"] = static_cast<double>(frame.meshes.size());
    state.counters["labels"] = static_cast<double>(frame.labels.size());
    state.counters["ui_cmds"] = static_cast<double>(frame.ui.Commands().size());
}

// Filling the RenderFrame the way a scene bridge would: the game side of the budget.
void BM_BuildFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    BenchContext& c = Context();
    RenderFrame frame;
    float time = 1.0f;
    for (auto _ : state) {
        c.scene->Build(frame, time += 1.0f / 60.0f, c.window->DrawableSize());
        benchmark::DoNotOptimize(frame.meshes.data());
    }
    Counters(state, frame);
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);

// The renderer's CPU stage alone: batching, sorting, text layout, UI quads.
void BM_PrepareFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    BenchContext& c = Context();
    RenderFrame frame;
    c.scene->Build(frame, 1.0f, c.window->DrawableSize());
    for (auto _ : state) c.renderer->Prepare(frame);
    Counters(state, frame);
}
BENCHMARK(BM_PrepareFrame)->Unit(benchmark::kMicrosecond);

// Build + Draw: everything up to the swap (GL uploads and draw calls included).
void BM_BuildAndDraw(benchmark::State& state) {
    if (!Ready(state)) return;
    BenchContext& c = Context();
    RenderFrame frame;
    float time = 1.0f;
    for (auto _ : state) {
        c.scene->Build(frame, time += 1.0f / 60.0f, c.window->DrawableSize());
        c.renderer->Draw(frame);
    }
    state.counters["draw_calls"] = c.renderer->LastStats().drawCalls;
    Counters(state, frame);
}
BENCHMARK(BM_BuildAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole frame with the swap: real time per iteration is the sustained frame time.
void BM_FullFrameWithSwap(benchmark::State& state) {
    if (!Ready(state)) return;
    BenchContext& c = Context();
    RenderFrame frame;
    float time = 1.0f;
    for (auto _ : state) {
        c.window->PollEvents();
        c.scene->Build(frame, time += 1.0f / 60.0f, c.window->DrawableSize());
        c.renderer->Draw(frame);
        c.window->SwapBuffers();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullFrameWithSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
