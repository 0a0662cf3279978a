// ringshot_render_demo: shows a mock brick-shooter frame and saves a screenshot of it.
//   --frames N        draw N frames, then quit (default: until the window is closed)
//   --time T          scene time of the first frame in seconds (default 2.0)
//   --still           do not animate (every frame is the same)
//   --load budget     the benchmark load (1,000 bricks, 500 balls, 200 labels)
//   --screenshot P    PNG written after the last frame (default ringshot_render_demo.png)
//   --no-vsync        draw as fast as possible (frame-rate measurements)
//   --msaa N          samples per pixel (default 4; 0 turns multisampling off)
// Without $DISPLAY it starts a private Xvfb. Exits with 77 when no display can be had.

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "tests/render/MockShooterScene.h"
#include "tests/render/XvfbServer.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace engine;

int main(int argc, char** argv) {
    int frames = -1;
    float time = 2.0f;
    bool still = false, vsync = true;
    RendererSettings rendererSettings;
    std::string screenshot = "ringshot_render_demo.png";
    test::MockSceneLoad load;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue)
            frames = std::atoi(argv[++i]);
        else if (arg == "--time" && hasValue)
            time = static_cast<float>(std::atof(argv[++i]));
        else if (arg == "--screenshot" && hasValue)
            screenshot = argv[++i];
        else if (arg == "--load" && hasValue)
            load = std::string(argv[++i]) == "budget" ? test::MockShooterScene::BudgetLoad() : load;
        else if (arg == "--msaa" && hasValue)
            rendererSettings.msaaSamples = std::atoi(argv[++i]);
        else if (arg == "--still")
            still = true;
        else if (arg == "--no-vsync")
            vsync = false;
        else {
            std::fprintf(stderr, "unknown argument '%s'\n", arg.c_str());
            return 2;
        }
    }
    std::string error;
    constexpr int kNoDisplay = 77;  // CTest's "skipped".
    if (!test::XvfbServer::EnsureDisplay(&error)) {
        std::fprintf(stderr, "ringshot_render_demo: %s\n", error.c_str());
        return kNoDisplay;
    }
    WindowSettings settings;
    settings.title = "Ringshot render demo";
    settings.vsync = vsync;
    auto window = Window::Open(settings, &error);
    if (!window) {
        std::fprintf(stderr, "ringshot_render_demo: %s\n", error.c_str());
        return kNoDisplay;
    }
    auto renderer = Renderer::Create(*window, rendererSettings, &error);
    if (!renderer) {
        std::fprintf(stderr, "ringshot_render_demo: %s\n", error.c_str());
        return 1;
    }
    if (!renderer->FontError().empty())
        std::fprintf(stderr, "ringshot_render_demo: %s\n", renderer->FontError().c_str());

    test::MockShooterScene scene(renderer->Meshes(), load);
    RenderFrame frame;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    double drawSeconds = 0.0;
    int drawn = 0;
    while (!window->QuitRequested() && (frames < 0 || drawn < frames)) {
        window->PollEvents([&](const SDL_Event& event) {
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) window->RequestQuit();
        });
        const float now = still ? time : time + std::chrono::duration<float>(Clock::now() - start).count();
        const auto before = Clock::now();
        scene.Build(frame, now, window->DrawableSize());
        renderer->Draw(frame);
        drawSeconds += std::chrono::duration<double>(Clock::now() - before).count();
        window->SwapBuffers();
        ++drawn;
    }
    const double total = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("GL: %s, drawable %dx%d, MSAA %dx, vsync %s, font %s\n", window->GlRenderer().c_str(),
                renderer->FrameSize().x, renderer->FrameSize().y, renderer->MsaaSamples(),
                window->VsyncEnabled() ? "on" : "off",
                renderer->Fonts() ? renderer->Fonts()->Family().c_str() : "none");
    const RenderStats& stats = renderer->LastStats();
    std::printf("%d frames in %.2f s: %.1f fps; build+draw %.2f ms/frame on the CPU\n", drawn, total,
                drawn / std::max(total, 1e-9), 1000.0 * drawSeconds / std::max(drawn, 1));
    std::printf(
        "last frame: %d draw calls, %zu mesh instances, %zu particles, %zu label glyphs, %zu UI quads\n",
        stats.drawCalls, stats.meshInstances, stats.billboards, stats.labelGlyphs, stats.uiQuads);
    if (!screenshot.empty()) {
        if (!renderer->SaveScreenshot(screenshot, &error)) {
            std::fprintf(stderr, "ringshot_render_demo: %s\n", error.c_str());
            return 1;
        }
        std::printf("screenshot: %s\n", screenshot.c_str());
    }
    return 0;
}
