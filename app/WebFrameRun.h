#pragma once
// The page's frame benchmark played without a page (bench/README.md, "The web build"): the
// game from its splash in a fresh data folder, seed 7, autoplay with the page's idle autoplayer
// and save notice, a 390x844 touch screen, one 1/60 s step a frame, no window. The native
// benchmark (bench/WebFrameBench.cpp) and the same loop compiled to WebAssembly and run by node
// (bench/web/FrameNode.cpp) both play it, so the three figures compare.

#include <cstdint>
#include <filesystem>
#include <functional>

namespace ringshot {

struct WebFrameFigures {
    bool ok = false;
    /// FrameCostMeter's figure: the mean wall-clock work of frames 600 to 1199 of play.
    double frameMs = 0.0;
    /// The same frames on `cpuClock`, when one is given (milliseconds a frame).
    double cpuFrameMs = 0.0;
    /// The physics step's parts over the same frames (milliseconds a frame).
    double physicsPushMs = 0.0;
    double physicsSimulateMs = 0.0;
    double physicsWriteBackMs = 0.0;
    double physicsContactMs = 0.0;
};

struct WebFrameRunOptions {
    /// A clock of the thread's CPU time (milliseconds), for WebFrameFigures::cpuFrameMs.
    std::function<double()> cpuClock;
    /// Runs after each frame, outside its figure.
    std::function<void()> betweenFrames;
    /// The storage's commits (HeadlessGame::Setup::framesPerCommit).
    std::uint64_t framesPerCommit = 1;
};

/// Plays the run with its data in `dataDir` (which must exist and be empty).
WebFrameFigures PlayWebFrameRun(const std::filesystem::path& dataDir, const WebFrameRunOptions& options = {});

/// Writes over a buffer bigger than the processor's caches, so the next frame starts with cold
/// caches, as a page's frame does after the browser's other threads ran (bench/README.md).
void EvictCaches();

}  // namespace ringshot
