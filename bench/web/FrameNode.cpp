// The page's frame benchmark as WebAssembly without a browser (app/WebFrameRun.h): the same
// compiler, flags and libraries as the page, run by node, with no WebGL, page events or audio.
// Its figure against the page's tells the browser's share of the page's frame; against
// BM_WebFrameNative's, WebAssembly's. Built by the web build's `ringshot_frame_node` target:
//   cmake --build build/web-cmake --target ringshot_frame_node
//   node build/web-cmake/ringshot_frame_node.js [RUNS [--cold] [--commit-every=N] [--log]]
#include "RegisterTypes.h"
#include "WebFrameRun.h"
#include "platform/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    // node's environment does not reach the program's: the options are its arguments.
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    engine::Log::SetConsoleEnabled(false);
    ringshot::WebFrameRunOptions options;
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--log") engine::Log::SetConsoleEnabled(true);
        // The caches evicted between frames, as in the page (ringshot::EvictCaches).
        if (option == "--cold") options.betweenFrames = ringshot::EvictCaches;
        // --commit-every=N: the storage commits every N frames.
        if (option.rfind("--commit-every=", 0) == 0) options.framesPerCommit = std::stoull(option.substr(15));
    }
    // The source tree's content, through node's file system (the page's is packed at /assets).
    ringshot::RegisterTypes();
    setenv("RINGSHOT_ASSETS", RINGSHOT_SOURCE_ASSETS, 0);
    for (int run = 0; run < runs; ++run) {
        char pattern[] = "/tmp/ringshot-frame-node-XXXXXX";
        const char* folder = mkdtemp(pattern);
        if (!folder) return 2;
        const ringshot::WebFrameFigures f = ringshot::PlayWebFrameRun(folder, options);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        if (!f.ok) {
            std::fprintf(stderr, "the game did not come up after its splash\n");
            return 1;
        }
        std::printf(
            "node: run %d: frame %.4f ms (physics: push %.4f, Bullet %.4f, write-back %.4f, contacts %.4f)\n",
            run + 1, f.frameMs, f.physicsPushMs, f.physicsSimulateMs, f.physicsWriteBackMs,
            f.physicsContactMs);
    }
    return 0;
}
