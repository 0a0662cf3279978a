/*
 * Steps a headless game frame by frame and reduces the measured stretch of play to averages per
 * frame. The options supply the CPU clock, the commit rate and a hook run between frames, while a
 * FrameCostMeter says when measuring starts and ends. The physics figures are the growth of
 * running totals between two readings. A run that does not load, or does not finish measuring,
 * returns its figures with ok still false.
 */
#include "WebFrameRun.h"

#include "FrameCostMeter.h"
#include "HeadlessGame.h"
#include "IdleAutoplayer.h"
#include "SaveNotice.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Camera.h"
#include "platform/storage/StorageSystem.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ringshot {

void EvictCaches() {
    // Shifts go left to right: 64 << 20 is 67,108,864 bytes, and >> 3 turns that into 8,388,608
    // elements of eight bytes, 64 MiB in all.
    static std::vector<std::uint64_t> buffer(std::size_t{64} << 20 >> 3);
    static std::uint64_t round = 0;
    ++round;
    // A step of eight elements is 64 bytes, so one write lands in each 64-byte stretch of the
    // buffer.
    for (std::size_t i = 0; i < buffer.size(); i += 8) buffer[i] += round;
}

WebFrameFigures PlayWebFrameRun(const std::filesystem::path& dataDir, const WebFrameRunOptions& options) {
    const std::function<double()>& cpuClock = options.cpuClock;
    WebFrameFigures figures;
    // The page's other systems (its window's draw aside), outliving the game they serve.
    IdleAutoplayer idleAutoplayer;
    SaveNotice saveNotice(engine::StorageSystem::Instance());
    HeadlessGame::Setup setup;
    setup.dataDir = dataDir;
    setup.scene = "Splash";
    setup.autoplay = true;
    setup.seed = 7;
    setup.framesPerCommit = options.framesPerCommit;
    HeadlessGame game(setup);
    if (!game.ok()) return figures;
    game.app().AddSystem(&idleAutoplayer);
    game.app().AddSystem(&saveNotice);
    // The page's screen.
    game.input().SetTouchSupported(true);
    game.input().ResizeScreen(0, 390, 844);
    engine::Camera::SetScreenSize(390, 844);

    FrameCostMeter meter;
    double cpuMs = 0.0;
    engine::PhysicsWorld::StepTimings first;
    bool counting = false;
    // The second condition bounds a run that stays out of the Game scene, where the meter might
    // not finish.
    for (int frame = 0; !meter.done() && frame < 10 * FrameCostMeter::kMeasuredFrames; ++frame) {
        const bool measured = meter.played() >= FrameCostMeter::kSkippedFrames;
        // Copies the totals once, just before the first measured frame steps; `last` below is read
        // after the loop, so the difference leaves out the skipped frames.
        if (measured && !std::exchange(counting, true)) first = game.physics().totalStepTimings();
        const double cpuStart = cpuClock ? cpuClock() : 0.0;
        meter.BeginFrame();
        game.Step(1);
        meter.EndFrame(game.app().Scenes().GetActiveScene().name() == "Game", 0.0);
        // Read before the hook runs, so the hook's CPU time stays out of the sum.
        if (measured && cpuClock) cpuMs += cpuClock() - cpuStart;
        if (options.betweenFrames) options.betweenFrames();
    }
    if (!meter.done()) return figures;
    const engine::PhysicsWorld::StepTimings& last = game.physics().totalStepTimings();
    // Turns seconds over the whole stretch into milliseconds a frame: with 600 measured frames, a
    // growth of 1.2 s gives 2 ms.
    const double perFrame = 1e3 / FrameCostMeter::kMeasuredFrames;
    figures.ok = true;
    figures.frameMs = meter.workMs();
    figures.cpuFrameMs = cpuMs / FrameCostMeter::kMeasuredFrames;
    figures.physicsPushMs = (last.pushSeconds - first.pushSeconds) * perFrame;
    figures.physicsSimulateMs = (last.simulateSeconds - first.simulateSeconds) * perFrame;
    figures.physicsWriteBackMs = (last.writeBackSeconds - first.writeBackSeconds) * perFrame;
    figures.physicsContactMs = (last.contactSeconds - first.contactSeconds) * perFrame;
    return figures;
}

}  // namespace ringshot
