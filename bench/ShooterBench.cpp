// The brick shooter as it ships: the real content, every behaviour, tween, routine and the
// physics, headless and in-process.
#include "HeadlessGame.h"
#include "level/LevelManager.h"
#include "level/LevelSettings.h"
#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "shooter/CurrentLevelManager.h"
#include "shooter/PlayerController.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Game::Scripts::LevelManagement::Level;
using Game::Scripts::LevelManagement::LevelManager;
using ringshot::HeadlessGame;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

int LastAuthoredLevel() {
    auto* settings = Game::Scripts::LevelManagement::LevelSettings::Current();
    return settings ? static_cast<int>(settings->sortedLevelTemplates.size()) - 1 : 0;
}

ZarvoGame::PlayerController* Turret() {
    auto* manager = LevelManager::Instance();
    auto* level = manager ? manager->currentLevelManager.Get() : nullptr;
    return level ? level->playerController.Get() : nullptr;
}

/// A returning player on `level` with every shooter open, the fastest cooldown and
/// `everlasting` balls bought.
HeadlessGame::Setup Veteran(const engine::testing::TempFolder& data, int level, int everlasting) {
    HeadlessGame::Setup setup;
    setup.dataDir = data.path();
    setup.intPreferences = {{"Tutorial", 1},
                            {"CurrentLevelIndex", level},
                            {"DisplayingLevel", level + 1},
                            {"UpgradoOne", 100},
                            {"UpgradoTwo", 1000},
                            {"UpgradoThree", 1000},
                            {"UpgradeTarret", 99},
                            {"UpgradeInfinity", everlasting}};
    setup.floatPreferences = {{"UpgradeCoolDown", 0.3f}};
    return setup;
}

/// Physics cost summed over the timed frames (all their fixed steps).
struct PhysicsClock {
    double total = 0;
    double ours = 0;  // push, write-back and contacts: the bridge's own work
    void Add(const engine::PhysicsWorld::StepTimings& before,
             const engine::PhysicsWorld::StepTimings& after) {
        const double push = after.pushSeconds - before.pushSeconds;
        const double simulate = after.simulateSeconds - before.simulateSeconds;
        const double writeBack = after.writeBackSeconds - before.writeBackSeconds;
        const double contacts = after.contactSeconds - before.contactSeconds;
        total += push + simulate + writeBack + contacts;
        ours += push + writeBack + contacts;
    }
};

/// Runs one frame and adds the physics of its fixed steps (0, 1 or 2 of them) to `physics`.
void TimedFrame(HeadlessGame& game, PhysicsClock& physics) {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Existing();
    const engine::PhysicsWorld::StepTimings before =
        world ? world->totalStepTimings() : engine::PhysicsWorld::StepTimings{};
    game.Step(1);
    if (world) physics.Add(before, world->totalStepTimings());
}

// The realistic worst case: the last authored level, every shooter open, cooldown 0.3 s,
// 20 everlasting balls, 10 taps a second.
void BM_ShooterWorstCaseFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::testing::TempFolder data;
    HeadlessGame game(Veteran(data, LastAuthoredLevel(), 20));
    if (!game.ok()) {
        state.SkipWithError("the game did not load");
        return;
    }
    auto tapEvery = [&](int frames) {
        const int next = engine::Time::frameCount() + 1;
        if (next % frames == 0) game.input().Tap(next, 0.5f, 0.42f);
    };
    for (int i = 0; i < 180; ++i) {  // the everlasting balls come out, the rings speed up
        tapEvery(6);
        game.Step(1);
    }
    PhysicsClock physics;
    for (auto _ : state) {
        tapEvery(6);
        TimedFrame(game, physics);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["physics_us"] = 1e6 * physics.total / n;
    if (auto* turret = Turret()) {
        state.counters["shooters"] = turret->openShooterCount;
        state.counters["everlasting"] = static_cast<double>(turret->listOfAllInifinityBalls.size());
    }
}
BENCHMARK(BM_ShooterWorstCaseFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// The whole pool of 500 balls in flight on the biggest level: balls back in the pool are fired
// again at once, so about 500 fly every frame.
void BM_ShooterFivehundredBalls(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::testing::TempFolder data;
    HeadlessGame game(Veteran(data, LastAuthoredLevel(), 0));
    ZarvoGame::PlayerController* turret = game.ok() ? (game.Step(2), Turret()) : nullptr;
    if (!turret || turret->listOfShootingTransform.empty()) {
        state.SkipWithError("no turret");
        return;
    }
    std::size_t shooter = 0;
    auto refire = [&] {
        for (const auto& ref : turret->listOfPoolingBullets) {
            engine::SceneObject* ball = ref.Get();
            if (!ball || ball->activeSelf()) continue;
            engine::Transform* muzzle =
                turret->listOfShootingTransform[shooter++ % turret->listOfShootingTransform.size()].Get();
            ball->SetActive(true);
            ball->GetTransform().SetPositionAndRotation(muzzle->position(), muzzle->rotation());
            if (auto* body = ball->GetComponent<engine::Rigidbody>())
                body->SetVelocity(ball->GetTransform().forward() * turret->ballPower);
        }
    };
    for (int i = 0; i < 30; ++i) {
        refire();
        game.Step(1);
    }
    PhysicsClock physics;
    double frames = 0, flying = 0;
    for (auto _ : state) {
        state.PauseTiming();
        refire();
        for (const auto& ref : turret->listOfPoolingBullets)
            flying += ref.Get() && ref.Get()->activeSelf() ? 1 : 0;
        state.ResumeTiming();
        TimedFrame(game, physics);
        frames += 1;
    }
    state.counters["physics_us"] = 1e6 * physics.total / frames;
    state.counters["bridge_us"] = 1e6 * physics.ours / frames;
    state.counters["in_flight"] = flying / frames;
}
BENCHMARK(BM_ShooterFivehundredBalls)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Loading a level: the template copy, every brick's set-up and the turret's pool of 500.
void BM_ShooterLevelLoad(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::testing::TempFolder data;
    HeadlessGame game(Veteran(data, 0, 0));
    if (!game.ok()) {
        state.SkipWithError("the game did not load");
        return;
    }
    game.Step(2);
    const int level = LastAuthoredLevel();
    double copy = 0, wake = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        LevelManager::Instance()->LoadLevel(level);  // the old copy goes, the new one is made
        const auto copied = Clock::now();
        game.Step(1);  // the copy wakes: ring progress, turret level start, bricks
        copy += Seconds(copied - start);
        wake += Seconds(Clock::now() - copied);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["copy_ms"] = 1e3 * copy / n;
    state.counters["wake_ms"] = 1e3 * wake / n;
    if (auto* level = LevelManager::Instance()->currentLevelManager.Get())
        state.counters["bricks"] = static_cast<double>(level->listOfWallControllers.size());
}
BENCHMARK(BM_ShooterLevelLoad)->Unit(benchmark::kMillisecond)->Iterations(60);

// Autoplay of the first level from a fresh data folder: game seconds to clear it and the real
// seconds that took, from the level's first frame (boot_s is the content loading before it).
void BM_ShooterAutoplayFirstLevel(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        engine::testing::TempFolder data;
        HeadlessGame::Setup setup;
        setup.dataDir = data.path();
        setup.autoplay = true;
        const auto boot = Clock::now();
        HeadlessGame game(setup);
        game.Step(2);  // the catalogue and the first level load, the copy wakes
        const auto start = Clock::now();
        Level* level = LevelManager::Instance()->CurrentLevel();
        int frames = 0;
        constexpr int kGiveUp = 60 * 600;
        for (; level && frames < kGiveUp && level->state != Level::State::Succeed; ++frames) game.Step(1);
        const double real = Seconds(Clock::now() - start);
        const double simulated = frames * engine::FrameLoop::kHeadlessFrameDelta;
        state.counters["boot_s"] = Seconds(start - boot);
        state.counters["game_s"] = simulated;
        state.counters["real_s"] = real;
        state.counters["speedup"] = real > 0 ? simulated / real : 0;
        if (!level || frames == kGiveUp)
            state.SkipWithError("the first level was not cleared in ten minutes");
    }
}
BENCHMARK(BM_ShooterAutoplayFirstLevel)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
